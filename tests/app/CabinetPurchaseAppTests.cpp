// The collection cabinet of the packaged game on a fresh profile, as a player reaches it: stars from
// won levels, the menu's cabinet button, a preview under the mouse, a purchase through the confirm
// window, and the balance and the bought look after a restart; and the bought look as the SDL back
// end draws it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kernel/GameManager/GameState.h"
#include "map/Cabinet/UiCabinetIntemController.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneSystem.h"
#include "platform/core/World.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "rules/LevelCompletedManager/LevelCompletedManager.h"
#include "services/SaveManager/ISaveManager.h"
#include "tests/app/FrameReadBack.h"
#include "tests/app/LevelTapper.h"
#include "tests/frame/FrameTestWorld.h"
#include "tests/platform/storage/TempFolder.h"
#include "tests/services/BuiltContent.h"
#include "windows/CabinetConfirmWindow/CabinetConfirmWindow.h"

namespace {

using Game::Managers::GameManager::GameState;
using Game::UI::Windows::CabinetConfirmWindow::CabinetConfirmWindow;
using LevelPlay::LevelTapper;
using LevelPlay::PackagedGame;

// The screen point at the middle of an interface element, through the canvas it is drawn on.
Engine::Vec2 CentreOf(const Engine::GameObject& object) {
  const Engine::Rect r = object.Get<UI::RectTransform>()->WorldRect();
  const UI::Canvas* root = nullptr;
  for (const Engine::GameObject* at = &object; at; at = at->Parent())
    if (auto* canvas = at->Get<UI::Canvas>()) root = canvas;
  if (!root) throw std::runtime_error("not on a canvas: " + object.Name());
  return root->WorldToScreen({r.x + r.width / 2, r.y + r.height / 2, 0});
}

Engine::GameObject& Find(FrameTest::FrameTestWorld& world, const std::string& path) {
  auto slash = path.find('/');
  Engine::GameObject* root = world.engine->GetWorld().FindByName(path.substr(0, slash));
  Engine::GameObject* object = root && slash != std::string::npos ? root->Find(path.substr(slash + 1)) : root;
  if (!object) throw std::runtime_error("no " + path);
  return *object;
}

float Alpha(FrameTest::FrameTestWorld& world, const std::string& path) {
  return Find(world, path).Get<Render::SpriteRenderer>()->GetColor().a;
}

void Hover(FrameTest::FrameTestWorld& world, Engine::Vec2 point, int frames) {
  for (int i = 0; i < frames; ++i) {
    world.Backend->Next().MousePresent = true;
    world.Backend->Next().MousePosition = point;
    world.Step();
  }
}

// From the menu through its cabinet button to the cabinet, as a finger taps it.
bool TapIntoTheCabinet(FrameTest::FrameTestWorld& world) {
  LevelTapper finger(world, {});
  finger.Tap(CentreOf(Find(world, "MenuCanvas/CabinetButton")));
  return world.RunUntil([&] {
    return world.Manager().GetCurrentState() == GameState::Cabinet && world.Scenes().IsReady() &&
           world.engine->Scenes().IsLoaded("cabinet");
  }, 600);
}

TEST(CabinetPurchaseApp, StarsOfWonLevelsBuyTheVaseThroughTheConfirmWindowAndItStaysBoughtAfterARestart) {
  const auto& built = FrameTest::BuiltContent::Get();
  ASSERT_TRUE(built.Ok()) << built.Output();
  TempFolder prefsFolder;
  {
    PackagedGame game(built.Data(), prefsFolder.Path());
    ASSERT_TRUE(game.BootToMenu());
    auto& world = game.World();
    // Levels 0 and 1 won with 3 and 2 stars: 5 stars, the vase's price.
    const std::string profile =
        world.Resolve<Game::Managers::SaveManager::ISaveManager>().GetActiveStorageReference()->DisplayName;
    auto& records = world.Resolve<Game::Managers::LevelCompletedManager::LevelCompletedManager>();
    records.LevelCompleted(0, 3, 120, profile, 40);
    records.LevelCompleted(1, 2, 90, profile, 55);
    world.Resolve<Game::Managers::SaveManager::ISaveManager>().Save();

    ASSERT_TRUE(TapIntoTheCabinet(world));
    world.Step(2);
    EXPECT_EQ(Find(world, "CabinetCanvas/BalancePanel/Balance").Get<UI::Text>()->GetText(), "5");
    EXPECT_EQ(Alpha(world, "VaseItem/Old"), 1.0f);
    EXPECT_EQ(Alpha(world, "VaseItem/New"), 0.0f);

    // The mouse over the vase's price button previews its new look; moved off, the old one is back.
    Engine::GameObject& vaseButton = Find(world, "CabinetCanvas/Vase");
    Hover(world, CentreOf(vaseButton), 20);
    EXPECT_EQ(Alpha(world, "VaseItem/New"), 1.0f);
    EXPECT_EQ(Alpha(world, "VaseItem/Old"), 0.0f);
    Hover(world, {5, 5}, 25);
    EXPECT_EQ(Alpha(world, "VaseItem/New"), 0.0f);
    EXPECT_EQ(Alpha(world, "VaseItem/Old"), 1.0f);

    // The clock (10) is out of reach: its tap opens nothing.
    LevelTapper finger(world, {});
    finger.Tap(CentreOf(Find(world, "CabinetCanvas/Clock")));
    auto& confirm = world.Windows().GetWindow<CabinetConfirmWindow>();
    EXPECT_FALSE(confirm.IsShowing());

    // The vase: the confirm window asks, and yes buys it.
    finger.Tap(CentreOf(vaseButton));
    ASSERT_TRUE(confirm.IsShowing());
    EXPECT_EQ(confirm.CurrentItem(), std::string("Vase"));
    EXPECT_EQ(confirm.CurrentPrice(), "5");
    world.Step(10);
    finger.Tap(CentreOf(*confirm.GetGameObject().Find("Panel/YesButton")));
    world.Step(20);
    EXPECT_FALSE(confirm.IsShowing());
    EXPECT_FALSE(vaseButton.ActiveSelf()) << "a bought item has no button";
    EXPECT_TRUE(Find(world, "CabinetCanvas/Clock").ActiveSelf());
    EXPECT_EQ(Find(world, "CabinetCanvas/BalancePanel/Balance").Get<UI::Text>()->GetText(), "0");
    EXPECT_EQ(Alpha(world, "VaseItem/New"), 1.0f);
    EXPECT_EQ(Alpha(world, "VaseItem/Old"), 0.0f);

    // Back to the menu by the screen's menu button: the game saves as the state changes.
    finger.Tap(CentreOf(Find(world, "CabinetCanvas/MenuButton/Button")));
    ASSERT_TRUE(world.RunUntil([&] { return world.Manager().GetCurrentState() == GameState::Menu && world.Scenes().IsReady(); }, 600));
  }
  // A new run over the same stored profile.
  PackagedGame again(built.Data(), prefsFolder.Path());
  ASSERT_TRUE(again.BootToMenu());
  auto& world = again.World();
  ASSERT_TRUE(TapIntoTheCabinet(world));
  world.Step(2);
  EXPECT_EQ(Find(world, "CabinetCanvas/BalancePanel/Balance").Get<UI::Text>()->GetText(), "0");
  EXPECT_FALSE(Find(world, "CabinetCanvas/Vase").ActiveSelf());
  EXPECT_EQ(Alpha(world, "VaseItem/New"), 1.0f);
  EXPECT_EQ(Alpha(world, "VaseItem/Old"), 0.0f);
  EXPECT_TRUE(Find(world, "CabinetCanvas/Globe").ActiveSelf());
  EXPECT_EQ(Alpha(world, "GlobeItem/New"), 0.0f);
}

TEST(CabinetPurchaseDrawn, TheBoughtVaseIsDrawnInItsNewLookAndTheGlobeStillInItsOld) {
  ASSERT_TRUE(FrameTest::BuiltContent::Get().Ok()) << FrameTest::BuiltContent::Get().Output();
  LevelPlay::SdlPackagedGame sdl;
  ASSERT_TRUE(sdl.Game.BootToMenu());
  auto& world = sdl.Game.World();
  const std::string profile =
      world.Resolve<Game::Managers::SaveManager::ISaveManager>().GetActiveStorageReference()->DisplayName;
  world.Resolve<Game::Managers::LevelCompletedManager::LevelCompletedManager>().LevelCompleted(0, 3, 100, profile, 30);
  world.Resolve<Game::Managers::LevelCompletedManager::LevelCompletedManager>().LevelCompleted(1, 3, 100, profile, 30);
  world.Manager().ChangeState(GameState::Cabinet);
  ASSERT_TRUE(world.RunUntil([&] { return world.engine->Scenes().IsLoaded("cabinet") && world.Scenes().IsReady(); }));
  world.Step(2);
  LevelTapper finger(world, {});
  // Below the label in the middle of each item's picture.
  auto spot = [&](const std::string& item) {
    Engine::Vec3 p = Find(world, item + "Item").Position();
    p.y -= 0.55f;
    return finger.ScreenPointOf(p);
  };
  const auto before = sdl.CaptureFrame(std::string(APP_SCREENSHOT_DIR) + "/cabinet-before.png");
  ASSERT_TRUE(before.Shot.has_value()) << "the frame could not be read back";
  EXPECT_TRUE(LevelPlay::Near(LevelPlay::PixelAt(*before.Shot, spot("Vase")), LevelPlay::Hex(0x8a8478), "the old vase"));

  finger.Tap(CentreOf(Find(world, "CabinetCanvas/Vase")));
  auto& confirm = world.Windows().GetWindow<CabinetConfirmWindow>();
  ASSERT_TRUE(confirm.IsShowing());
  confirm.OnYesClick();
  world.Step(30);
  const auto after = sdl.CaptureFrame(std::string(APP_SCREENSHOT_DIR) + "/cabinet-bought-vase.png");
  ASSERT_TRUE(after.Shot.has_value());
  EXPECT_TRUE(LevelPlay::Near(LevelPlay::PixelAt(*after.Shot, spot("Vase")), LevelPlay::Hex(0x3a8ad0), "the new vase"));
  EXPECT_TRUE(LevelPlay::Near(LevelPlay::PixelAt(*after.Shot, spot("Globe")), LevelPlay::Hex(0x8a8478), "the old globe"));
}

}  // namespace
