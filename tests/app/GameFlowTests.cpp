#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/game/LevelCommand.h"
#include "flow/Tests/Utils/MapLevelStart.h"
#include "frame/Input/IInputManager.h"
#include "frame/Input/TouchInputManager.h"
#include "kernel/GameManager/IGameSettingsProvider.h"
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
  std::vector<int> LevelsOnDevice() {
    return Game::Tests::Utils::MapLevelStart::LevelsOnDevice(
        World->Resolve<Game::Managers::PackManager::PackManager>(),
        World->Resolve<Game::Managers::GameManager::IGameSettingsProvider>().GetGameSettings());
  }
  bool StartThroughMap(int level) {
    return Game::Tests::Utils::StartLevelThroughMap(*World->engine, World->App(), level, 60 * 60,
                                                    [this] { World->Step(); });
  }

  std::unique_ptr<FrameTestWorld> World;
};

}  // namespace

TEST_F(GameFlow, TheChapterButtonsFirstPressPlaysTheFirstComicsWhoseSkipStartsLevel0AndTapsLeadIntoPlay) {
  if (HasFatalFailure()) return;
  auto* storage = World->Resolve<Game::Managers::SaveManager::ISaveManager>().GetActiveStorage();
  ASSERT_NE(storage, nullptr);
  EXPECT_EQ(World->engine->GetWorld().FindByName("MenuCanvas")->Find("PlayButton"), nullptr)
      << "the chapter button is the menu's way into the levels";
  auto* chapter = World->engine->GetWorld().FindByName("MenuCanvas")->Find("ChapterButton");
  ASSERT_NE(chapter, nullptr);
  // The covers' opening clip keeps the button dead for a moment.
  ASSERT_TRUE(World->RunUntil(
      [&] {
        Tap(CentreOf(*chapter));
        return State() != GameState::Menu;
      },
      60));
  EXPECT_EQ(State(), GameState::Comics);
  ASSERT_TRUE(World->RunUntil([&] { return World->Scenes().IsReady() && World->engine->Scenes().IsLoaded("comics_0"); }, 600));
  auto* skip = World->engine->GetWorld().FindByName("ComicsCanvas")->Find("SkipButton");
  ASSERT_NE(skip, nullptr);
  ASSERT_TRUE(World->RunUntil(
      [&] {
        Tap(CentreOf(*skip));
        return State() != GameState::Comics;
      },
      60));
  EXPECT_EQ(State(), GameState::LevelLoading) << "a first viewing goes straight into its level";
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

TEST_F(GameFlow, ALevelStartsFromItsStandOnlyWhenAPackOnTheDeviceHoldsIt) {
  if (HasFatalFailure()) return;
  const std::vector<int> levels = LevelsOnDevice();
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
  // No level lies below 0 or past the last one: nothing is stored, the menu stays.
  for (int level : {-1, 1000}) {
    SCOPED_TRACE(level);
    Game::Tests::Utils::MapLevelStart start(*World->engine, World->App(), level);
    start.BeforeFrame();
    EXPECT_EQ(start.GetStep(), Game::Tests::Utils::MapLevelStart::Step::OutsideGame);
    World->Step(5);
    EXPECT_EQ(State(), GameState::Menu);
    EXPECT_EQ(storage->GetCurrentLevel(), 1) << "nothing changed";
  }
  // Pack 2 is not on this device: level 15's stand on chapter 1's map asks for it, and nothing loads.
  ASSERT_TRUE(StartThroughMap(15));
  World->Step(30);
  EXPECT_EQ(State(), GameState::Map);
  EXPECT_TRUE(World->engine->Scenes().IsLoaded("map_1"));
  EXPECT_EQ(storage->GetCurrentChapter(), 1);
  EXPECT_FALSE(World->engine->Scenes().IsLoaded("level_15"));
  // The last level on the device starts from its stand whatever the profile's progress.
  ASSERT_TRUE(StartThroughMap(levels.back()));
  EXPECT_EQ(State(), GameState::LevelLoading);
  EXPECT_EQ(storage->GetCurrentLevel(), levels.back());
  ASSERT_TRUE(World->RunUntil([&] { return World->engine->Scenes().IsLoaded("level_" + std::to_string(levels.back())); }, 1200));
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
