// The menu's coins, lives and chests from the packaged data on a fresh profile: what the player
// reads on them, the chests after levels are recorded, the star chest opening its window, and the
// widgets as the SDL back end draws them.
#include <gtest/gtest.h>

#include <string>

#include "kernel/GameManager/GameState.h"
#include "platform/context/ContextSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/di/Container.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "rules/CoinManager/CoinManager.h"
#include "rules/LevelCompletedManager/LevelCompletedManager.h"
#include "rules/LifesManager/LifesManager.h"
#include "rules/StarManager/StarManager.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"
#include "tests/app/FrameReadBack.h"
#include "tests/app/LevelTapper.h"
#include "tests/platform/storage/TempFolder.h"
#include "tests/services/BuiltContent.h"
#include "windows/ChestStarWindow/ChestStarWindow.h"

namespace {

using Game::Managers::GameManager::GameState;

Engine::GameObject& MenuCanvas(FrameTest::FrameTestWorld& world) {
  Engine::GameObject* canvas = world.engine->GetWorld().FindByName("MenuCanvas");
  if (!canvas) throw std::runtime_error("no menu canvas");
  return *canvas;
}
std::string TextAt(FrameTest::FrameTestWorld& world, const char* path) {
  Engine::GameObject* node = MenuCanvas(world).Find(path);
  if (!node || !node->ActiveInHierarchy()) return "(not shown)";
  return node->Get<UI::Text>()->GetText();
}
template <typename T>
T& InMenu(FrameTest::FrameTestWorld& world) {
  return world.contexts->ContainerFor(MenuCanvas(world))->Resolve<T>();
}
// To the map and back: the menu scene is made again from the records.
bool ReturnToMenu(FrameTest::FrameTestWorld& world) {
  world.Manager().ChangeState(GameState::Map);
  if (!world.RunUntil([&] { return world.engine->Scenes().IsLoaded("map_0") && world.Scenes().IsReady(); })) return false;
  world.Manager().ChangeState(GameState::Menu);
  return world.RunUntil([&] { return world.engine->Scenes().IsLoaded("menu") && world.Scenes().IsReady(); });
}

TEST(MenuWidgetsMainMenuKeysTests, CoinsLivesAndBothChestsFollowTheRecordsOfAFreshProfile) {
  const auto& built = FrameTest::BuiltContent::Get();
  ASSERT_TRUE(built.Ok()) << built.Output();
  TempFolder prefs;
  LevelPlay::PackagedGame game(built.Data(), prefs.Path());
  ASSERT_TRUE(game.BootToMenu());
  auto& world = game.World();
  world.Step(2);
  const auto& coins = InMenu<Game::Managers::CoinManager::CoinManager>(world);
  EXPECT_EQ(TextAt(world, "Safe/CoinDisplay/Count"), std::to_string(coins.GetCount()));
  EXPECT_EQ(TextAt(world, "Safe/LifeCounter/Count"), "5");
  EXPECT_NE(TextAt(world, "Safe/LifeTimer/Full"), "(not shown)");
  // A fresh profile has neither chest.
  EXPECT_FALSE(MenuCanvas(world).Find("Safe/StarChest")->ActiveSelf());
  EXPECT_FALSE(MenuCanvas(world).Find("Safe/LevelChest")->ActiveSelf());

  // Nine levels won: the level chest is ready; three stars in hand fly into the star chest.
  auto& saves = world.Resolve<Game::Managers::SaveManager::ISaveManager>();
  const std::string profile = saves.GetActiveStorageReference()->DisplayName;
  auto& records = world.Resolve<Game::Managers::LevelCompletedManager::LevelCompletedManager>();
  for (int level = 0; level < 9; ++level) records.LevelCompleted(level, 3, 100, profile, 60);
  InMenu<Game::Managers::StarManager::StarManager>(world).Increase(3);
  ASSERT_TRUE(ReturnToMenu(world));
  world.Step(60);
  EXPECT_TRUE(MenuCanvas(world).Find("Safe/LevelChest/OpenButton")->ActiveInHierarchy());
  EXPECT_EQ(TextAt(world, "Safe/StarChest/Count"), "3/10");
  EXPECT_TRUE(saves.GetActiveStorage()->GetFirstStarEvent());

  // A full star chest opens its window from its button.
  InMenu<Game::Managers::StarManager::StarManager>(world).Increase(7);
  Engine::GameObject& open = *MenuCanvas(world).Find("Safe/StarChest/OpenButton");
  ASSERT_TRUE(open.ActiveInHierarchy());
  open.Get<UI::Button>()->OnPointerClick();
  world.Step(10);
  EXPECT_TRUE(world.Windows().GetWindow<Game::UI::Windows::ChestStarWindow::ChestStarWindow>().IsShowing());
}

TEST(MenuWidgetsMainMenuKeysTests, TheSdlBackEndDrawsTheCoinsLivesAndTheReadyLevelChest) {
  ASSERT_TRUE(FrameTest::BuiltContent::Get().Ok()) << FrameTest::BuiltContent::Get().Output();
  LevelPlay::SdlPackagedGame sdl;
  ASSERT_TRUE(sdl.Game.BootToMenu());
  auto& world = sdl.Game.World();
  auto& saves = world.Resolve<Game::Managers::SaveManager::ISaveManager>();
  auto& records = world.Resolve<Game::Managers::LevelCompletedManager::LevelCompletedManager>();
  for (int level = 0; level < 9; ++level)
    records.LevelCompleted(level, 3, 100, saves.GetActiveStorageReference()->DisplayName, 60);
  ASSERT_TRUE(ReturnToMenu(world));
  world.Step(30);
  Engine::GameObject& canvasObject = MenuCanvas(world);
  const UI::Canvas& canvas = *canvasObject.Get<UI::Canvas>();
  const auto frame = sdl.CaptureFrame(std::string(APP_SCREENSHOT_DIR) + "/menu-safe-widgets.png");
  ASSERT_TRUE(frame.Shot.has_value()) << "the frame could not be read back";
  const LevelPlay::Frame shot(*frame.Shot, canvas);
  // The coin, the heart, the restore button's plus and the open chest's glow, each in its colour.
  EXPECT_TRUE(LevelPlay::Near(shot.At(*canvasObject.Find("Safe/CoinDisplay/Icon"), 0.5f, 0.2f), LevelPlay::Hex(0xe0b000), "the coin"));
  EXPECT_TRUE(LevelPlay::Near(shot.At(*canvasObject.Find("Safe/LifeCounter/Icon"), 0.5f, 0.2f), LevelPlay::Hex(0xd04050), "the heart"));
  EXPECT_TRUE(LevelPlay::Near(shot.At(*canvasObject.Find("Safe/RestoreLifeButton"), 0.5f, 0.2f), LevelPlay::Hex(0x40a040), "the plus"));
  EXPECT_TRUE(LevelPlay::Near(shot.At(*canvasObject.Find("Safe/LevelChest/Open"), 0.3f, 0.3f), LevelPlay::Hex(0xa0622a), "the open chest"));
}

}  // namespace
