// Level 0 in play drawn by the SDL back end under SDL's dummy video driver, a bush tapped through the
// game's input: the frame read back shows the order's marker over the bush until its worker starts,
// then the yield's icons flying under "FXDroppableResources" and "+2" rising over the bush; a held
// stock slot shows its tooltip panel. The frames are kept as screenshots/level0-effects-*.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "effects/FXDropResourcesManager/FXDroppableResource.h"
#include "frame/Canvases/UIGameCanvas.h"
#include "frame/Canvases/UIGlobalCanvas.h"
#include "hud/TaskMarker/TaskMarkerManager.h"
#include "hud/Tooltips/UITooltipWindow.h"
#include "hud/UIResourceDisplay/UIResourceDisplay.h"
#include "hud/UIResourceDisplay/UIResourceDisplaySlot.h"
#include "kernel/Tasks/Task.h"
#include "objects/Interactable/StateController.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/app/FrameReadBack.h"
#include "tests/app/LevelTapper.h"
#include "tests/frame/FrameTestWorld.h"
#include "tests/services/BuiltContent.h"
#include "workers/tasks/TaskManager.h"

namespace {

using LevelPlay::CapturePass;
using LevelPlay::Frame;
using LevelPlay::Hex;
using LevelPlay::Near;
using Game::Managers::TaskManager::ETaskStatus;

// Whether some pixel within `radius` of the screen point is near `colour`.
bool AnyNear(const Render::DecodedImage& image, Engine::Vec2 at, int radius, LevelPlay::Rgb colour) {
  for (int dy = -radius; dy <= radius; ++dy)
    for (int dx = -radius; dx <= radius; ++dx) {
      const int x = std::clamp(static_cast<int>(at.x) + dx, 0, image.Width - 1);
      const int row = std::clamp(image.Height - 1 - (static_cast<int>(at.y) + dy), 0, image.Height - 1);
      const uint8_t* px = image.Rgba.data() + (static_cast<size_t>(row) * image.Width + x) * 4;
      if (std::abs(px[0] - colour.r) < 40 && std::abs(px[1] - colour.g) < 40 && std::abs(px[2] - colour.b) < 40)
        return true;
    }
  return false;
}

TEST(EffectsLevel0Window, ATappedBushShowsItsMarkerThenItsYieldFliesToTheStockAndAHeldSlotShowsItsTooltip) {
  ASSERT_TRUE(FrameTest::BuiltContent::Get().Ok()) << FrameTest::BuiltContent::Get().Output();
  LevelPlay::SdlPackagedGame sdl;
  auto& game = sdl.Game;
  ASSERT_TRUE(game.BootToMenu());
  ASSERT_TRUE(game.StartLevel(0));
  LevelPlay::LevelTapper finger(game.World(), {});
  ASSERT_TRUE(finger.StartPlay());
  auto& world = game.World();
  auto& level = game.Level();
  world.Step(3);

  // The tap orders a worker: the marker stands over the bush, drawn over the level.
  auto* bushObject = world.engine->GetWorld().FindByName("Bush_1");
  ASSERT_NE(bushObject, nullptr);
  auto& bush = *bushObject->Get<Game::Entities::Interactable::StateController>();
  finger.Tap(finger.ScreenPointOf(*bushObject));
  auto& tasks = level.Resolve<Game::Managers::TaskManager::TaskManager>();
  auto task = tasks.GetTaskForTarget(bush);
  ASSERT_NE(task, nullptr) << "the tap ordered nothing";
  auto* marker = level.Resolve<Game::UI::TaskMarkerManager>().Find(*task);
  ASSERT_NE(marker, nullptr);
  {
    const CapturePass capture = sdl.CaptureFrame(std::string(HUD_SCREENSHOT_DIR) + "/level0-effects-marker.png");
    ASSERT_TRUE(capture.Shot.has_value());
    EXPECT_TRUE(AnyNear(*capture.Shot, finger.ScreenPointOf(marker->GetGameObject()), 8, Hex(0x3070d0)))
        << "the marker's hourglass over the bush";
  }
  ASSERT_TRUE(finger.PlayUntil([&] { return task->GetStatus() == ETaskStatus::Running; }, 30 * 20));
  EXPECT_EQ(level.Resolve<Game::UI::TaskMarkerManager>().Find(*task), nullptr) << "gone once the worker starts";

  // The yield: food icons fly under "FXDroppableResources" with the flying sprites, to the Food slot.
  auto& canvas = level.Resolve<Game::UI::UIGameCanvas>().GetGameObject();
  Engine::GameObject* flights = canvas.Find("FXDroppableResources");
  Engine::GameObject* labels = canvas.Find("FXFloatingResources");
  ASSERT_NE(flights, nullptr);
  ASSERT_NE(labels, nullptr);
  auto flying = [&] {
    for (auto* child : flights->Children())
      if (child->ActiveSelf()) return child;
    return static_cast<Engine::GameObject*>(nullptr);
  };
  ASSERT_TRUE(finger.PlayUntil([&] { return flying() != nullptr; }, 30 * 20)) << "no icon took off";
  Engine::GameObject* icon = flying();
  auto* picture = icon->GetInChildren<UI::Image>(true);
  ASSERT_NE(picture, nullptr);
  ASSERT_NE(picture->GetSprite(), nullptr);
  EXPECT_NE(picture->GetSprite()->Name().find("Food"), std::string::npos) << picture->GetSprite()->Name();
  std::string label;
  for (auto* child : labels->Children())
    if (child->ActiveSelf())
      if (auto* text = child->GetInChildren<UI::Text>(true)) label = text->GetText();
  EXPECT_EQ(label, "+2");
  {
    const CapturePass capture = sdl.CaptureFrame(std::string(HUD_SCREENSHOT_DIR) + "/level0-effects-flight.png");
    ASSERT_TRUE(capture.Shot.has_value());
    const Engine::Rect box = picture->GetRectTransform()->WorldRect();
    const Engine::Vec2 at = canvas.Get<UI::Canvas>()->WorldToScreen({box.x + box.width / 2, box.y + box.height / 2, 0});
    EXPECT_TRUE(AnyNear(*capture.Shot, at, 10, Hex(0xd9822b))) << "the flying food icon";
  }
  auto& stock = level.Resolve<Game::UI::UIResourceDisplay>();
  ASSERT_TRUE(finger.PlayUntil([&] { return flying() == nullptr; }, 30 * 5)) << "the icons landed";
  EXPECT_GT(stock.Slots().front()->RealValue(), 2) << "the counter runs to the new stock";

  // A finger held on the Food slot: the tooltip panel shows over the HUD.
  Engine::GameObject& food = stock.Slots().front()->GetGameObject();
  const Engine::Rect rect = food.Get<UI::RectTransform>()->WorldRect();
  const Engine::Vec2 press = canvas.Get<UI::Canvas>()->WorldToScreen({rect.x + rect.width / 2, rect.y + rect.height / 2, 0});
  world.Backend->Next().Touches.push_back({0, Engine::TouchPhase::Began, press, {}});
  world.Step(30);
  auto& panel = world.Resolve<Game::UI::Tooltip::UITooltipWindow>();
  ASSERT_TRUE(panel._tooltipObject->ActiveSelf());
  const CapturePass capture = sdl.CaptureFrame(std::string(HUD_SCREENSHOT_DIR) + "/level0-effects-tooltip.png");
  ASSERT_TRUE(capture.Shot.has_value());
  Frame frame(*capture.Shot, *world.Resolve<Game::UI::UIGlobalCanvas>().GetGameObject().Get<UI::Canvas>());
  EXPECT_TRUE(Near(frame.At(*panel._tooltipObject, 0.03f, 0.5f), Hex(0x1f1a14), "tooltip panel"));
  world.Backend->Next().Touches.push_back({0, Engine::TouchPhase::Ended, press, {}});
  world.Step(10);
  EXPECT_FALSE(panel._tooltipObject->ActiveSelf());
}

}  // namespace
