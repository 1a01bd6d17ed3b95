// A held finger's yield bubble on level 0 drawn by the SDL back end under SDL's dummy video driver:
// the frame read back shows the bubble's panel and the food icon of its row over the bush; the frame
// is kept as screenshots/level0-hint.png in the build folder.
#include <gtest/gtest.h>

#include <string>

#include "frame/Canvases/UIGameCanvas.h"
#include "hud/UIHint/UIHintManager.h"
#include "kernel/UIHint/IHintProvider.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "tests/app/FrameReadBack.h"
#include "tests/app/LevelTapper.h"
#include "tests/frame/FrameTestWorld.h"
#include "tests/services/BuiltContent.h"

namespace {

using LevelPlay::CapturePass;
using LevelPlay::Frame;
using LevelPlay::Hex;
using LevelPlay::Near;

TEST(HintLevel0Window, AHeldBushShowsItsYieldBubbleWithTheFoodIcon) {
  ASSERT_TRUE(FrameTest::BuiltContent::Get().Ok()) << FrameTest::BuiltContent::Get().Output();
  LevelPlay::SdlPackagedGame sdl;
  auto& game = sdl.Game;
  ASSERT_TRUE(game.BootToMenu());
  ASSERT_TRUE(game.StartLevel(0));
  auto& world = game.World();
  LevelPlay::LevelTapper finger(world, {});
  ASSERT_TRUE(finger.StartPlay());
  world.Step(3);
  Engine::GameObject* bush = world.engine->GetWorld().FindByName("Bush_1");
  ASSERT_NE(bush, nullptr);
  world.Backend->Next().Touches.push_back({0, Engine::TouchPhase::Began, finger.ScreenPointOf(*bush), {}});
  world.Step(40);  // the long press, then the bubble's fade in
  auto& hints = game.Level().Resolve<Game::UI::UIHintManager>();
  Game::UI::UIHint* hint = hints.Find(hints.GetActiveHint(*bush->Get<Game::UI::IHintProvider>()));
  ASSERT_NE(hint, nullptr);
  ASSERT_FALSE(hint->Rows().empty());

  const CapturePass capture = sdl.CaptureFrame(std::string(HUD_SCREENSHOT_DIR) + "/level0-hint.png");
  ASSERT_TRUE(capture.Shot.has_value()) << "the frame could not be read back";
  EXPECT_TRUE(capture.Saved);
  Frame frame(*capture.Shot, *game.Level().Resolve<Game::UI::UIGameCanvas>().GetGameObject().Get<UI::Canvas>());
  EXPECT_TRUE(Near(frame.At(hint->GetGameObject(), 0.5f, 0.92f), Hex(0xfffbe8), "the bubble's panel"));
  EXPECT_TRUE(Near(frame.At(hint->GetGameObject(), 0.12f, 0.5f), Hex(0xfffbe8), "the panel's stretched middle"));
  auto* icon = hint->Rows().front()->PlusItems().front()->GetGameObject().Find("Icon");
  ASSERT_NE(icon, nullptr);
  EXPECT_TRUE(Near(frame.At(*icon, 0.5f, 0.5f), Hex(0xd9822b), "the food icon"));
}

}  // namespace
