#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/game/LevelCommand.h"
#include "frame/Input/IInputManager.h"
#include "frame/Input/TouchInputManager.h"
#include "kernel/GameManager/IGameSettingsProvider.h"
#include "map/MainMenu/LevelLauncher.h"
#include "platform/core/GameObject.h"
#include "platform/storage/MemoryPlayerPrefs.h"
#include "platform/ui/RectTransform.h"
#include "services/PackManager/PackManager.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"
#include "tests/frame/FrameTestWorld.h"
#include "tests/services/BuiltContent.h"
#include "windows/BriefingWindow/BriefingWindow.h"
#include "windows/LoadingLevelWindow/LoadingLevelWindow.h"
#include "tests/rules/TestLevels.h"

using FrameTest::FrameTestWorld;
using Game::Managers::GameManager::GameState;
using Game::UI::Windows::BriefingWindow::BriefingWindow;
using Game::UI::Windows::LoadingLevelWindow::LoadingLevelWindow;

namespace {

// The packaged game on a fresh profile, booted headless to the menu with the interface laid out;
// the player's taps are touches through the headless back end and the game's input manager.
class GameFlow : public testing::Test {
  // Outlives the world, whose disposal saves into it.
  Storage::MemoryPlayerPrefs _prefs;

 protected:
  void SetUp() override {
    const auto& built = FrameTest::BuiltContent::Get();
    ASSERT_TRUE(built.Ok()) << built.Output();
    FrameTest::WorldOptions options;
    options.DataFolder = built.Data().string();
    options.Prefs = &_prefs;
    options.ContentDelivery = true;
    options.WithDrawing = true;
    World = std::make_unique<FrameTestWorld>(options);
    World->BootToMenu();
    // The game's own input manager instead of the world's test pointer: the taps decide.
    using namespace Game::Managers::InputManager;
    World->App().Rebind<IInputManager>().FromInstance(World->Resolve<TouchInputManager>());
  }

  void Press(Engine::Vec2 at) {
    World->Backend->Next().Touches.push_back({0, Engine::TouchPhase::Began, at, {}});
    World->Step();
  }
  void Release(Engine::Vec2 at) {
    World->Backend->Next().Touches.push_back({0, Engine::TouchPhase::Ended, at, {}});
    World->Step();
  }
  void Tap(Engine::Vec2 at) {
    Press(at);
    Release(at);
  }
  static Engine::Vec2 CentreOf(const Engine::GameObject& object) {
    Engine::Rect r = object.Get<UI::RectTransform>()->WorldRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
  }
  GameState State() { return World->Manager().GetCurrentState(); }
  Game::UI::Buttons::LevelLauncher Launcher() {
    return Game::UI::Buttons::LevelLauncher(
        World->Resolve<Game::Managers::SaveManager::ISaveManager>(),
        World->Resolve<Game::Managers::PackManager::PackManager>(), World->Manager(), World->Bus(),
        World->Resolve<Game::Managers::GameManager::IGameSettingsProvider>());
  }

  std::unique_ptr<FrameTestWorld> World;
};

}  // namespace

TEST_F(GameFlow, TheMenusPlayStartsTheFirstLevelAndTapsLeadThroughItsLoadingAndBriefingToPlay) {
  if (HasFatalFailure()) return;
  auto* storage = World->Resolve<Game::Managers::SaveManager::ISaveManager>().GetActiveStorage();
  ASSERT_NE(storage, nullptr);
  storage->SetCurrentLevel(2);  // the menu's Play starts level 0 whatever the profile's level
  auto* play = World->engine->GetWorld().FindByName("PlayButton");
  ASSERT_NE(play, nullptr);
  Tap(CentreOf(*play));
  EXPECT_EQ(State(), GameState::LevelLoading);
  EXPECT_EQ(storage->GetCurrentLevel(), 0);

  auto& windows = World->Windows();
  auto& loading = windows.GetWindow<LoadingLevelWindow>();
  auto& briefing = windows.GetWindow<BriefingWindow>();
  ASSERT_TRUE(World->RunUntil([&] { return State() == GameState::PreGameplay && World->Scenes().IsReady(); }, 1200));
  ASSERT_TRUE(World->engine->Scenes().IsLoaded("level_0"));
  EXPECT_TRUE(loading.IsShowing()) << "the scene unload left it up";
  EXPECT_TRUE(briefing.IsShowing()) << "under it";

  const Engine::Vec2 corner{2, 2};
  // The first tap goes to the loading window, which covers everything.
  Press(corner);
  EXPECT_EQ(State(), GameState::PreGameplay);
  Release(corner);
  EXPECT_TRUE(loading.IsShowing()) << "fading out";
  ASSERT_TRUE(World->RunUntil([&] { return !loading.IsShowing(); }, 60));
  EXPECT_TRUE(briefing.IsShowing());
  // Beside Play the briefing stays; Play closes it.
  Tap(corner);
  EXPECT_TRUE(briefing.IsShowing());
  EXPECT_EQ(State(), GameState::PreGameplay);
  Tap(CentreOf(*briefing.GetGameObject().Find("Panel/PlayButton")));
  EXPECT_EQ(State(), GameState::PreGameplay);
  ASSERT_TRUE(World->RunUntil([&] { return !briefing.IsShowing(); }, 60));
  EXPECT_EQ(State(), GameState::PreGameplay);
  EXPECT_TRUE(World->Pause().IsPaused());
  // The next tap starts play, at its press.
  Press(corner);
  EXPECT_EQ(State(), GameState::Gameplay);
  EXPECT_FALSE(World->Pause().IsPaused());
  Release(corner);
  EXPECT_EQ(State(), GameState::Gameplay);
}

TEST_F(GameFlow, OnlyALevelOfThePacksOnTheDeviceStarts) {
  if (HasFatalFailure()) return;
  auto launcher = Launcher();
  const std::vector<int> levels = launcher.LevelsOnDevice();
  ASSERT_FALSE(levels.empty());
  EXPECT_EQ(levels.front(), 0);
  // The shipped levels are a run from 0; the test worlds' bare levels are the tests' own pack 3.
  std::vector<int> shipped = levels;
  std::erase_if(shipped, [](int level) { return level >= TestLevels::First && level <= TestLevels::Last; });
  for (size_t i = 1; i < shipped.size(); ++i) EXPECT_EQ(shipped[i], shipped[i - 1] + 1) << "pack 1 ships a run of levels";
  EXPECT_EQ(levels.size(), shipped.size() + (TestLevels::Last - TestLevels::First + 1));
  auto* storage = World->Resolve<Game::Managers::SaveManager::ISaveManager>().GetActiveStorage();
  ASSERT_NE(storage, nullptr);
  storage->SetCurrentLevel(1);
  // Pack 2 is not on this device; no level lies below 0 or past the last one.
  for (int level : {15, 29, -1, 1000}) {
    SCOPED_TRACE(level);
    EXPECT_FALSE(launcher.IsOnDevice(level));
    EXPECT_FALSE(launcher.Start(level));
    EXPECT_EQ(State(), GameState::Menu);
    EXPECT_EQ(storage->GetCurrentLevel(), 1) << "nothing changed";
  }
  EXPECT_TRUE(launcher.Start(levels.back()));
  EXPECT_EQ(State(), GameState::LevelLoading);
  EXPECT_EQ(storage->GetCurrentLevel(), levels.back());
}

TEST(LevelCommand, TheLevelIsAWholeNumberAndAnythingElseIsAUsageError) {
  struct Case {
    const char* Text;
    std::optional<int> Level;
  };
  for (const Case& c : {Case{"0", 0}, Case{"12", 12}, Case{"-1", -1}, Case{"", std::nullopt},
                        Case{"one", std::nullopt}, Case{"1x", std::nullopt}, Case{"+1", std::nullopt},
                        Case{" 1", std::nullopt}, Case{"1.5", std::nullopt},
                        Case{"99999999999", std::nullopt}}) {
    EXPECT_EQ(Game::LevelCommand::ParseNumber(c.Text), c.Level) << '"' << c.Text << '"';
  }
  EXPECT_EQ(Game::LevelCommand::ListLevels({0, 1, 2}), "0, 1, 2");
  EXPECT_EQ(Game::LevelCommand::ListLevels({}), "none");
}
