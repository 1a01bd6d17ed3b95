/*
 * Checks how the game's states move the player from the menu through loading, briefing and
 * boosters to play and game over. Each test boots a world of its own to the menu and then works in
 * one of two ways. Either it asks the manager to change state and runs the world until the change
 * settles, or it builds a state by hand and calls Start or Tick on it directly. A hand-built state
 * can be given stand-alone helpers, such as a fake pointer or recording analytics, but it still
 * acts on the world's manager, pause and windows, so the outcome is read from those.
 */
#include <gtest/gtest.h>

#include <set>

#include "flow/GameManager/States/BoosterApplyingState.h"
#include "flow/GameManager/States/GameplayState.h"
#include "flow/GameManager/States/LevelLoadingState.h"
#include "flow/GameManager/States/PreGameplayState.h"
#include "frame/Input/IInputManager.h"
#include "platform/core/Random.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneSystem.h"
#include "rules/BonusManager/Signals/UpdateBonusSignal.h"
#include "rules/BoosterManager/BoosterHandler.h"
#include "rules/BoosterManager/IBoosterSelection.h"
#include "rules/BoosterManager/Signals/BoostersStopAppliedSignal.h"
#include "services/Analytics/AnalyticsGlobalContext.h"
#include "services/Analytics/IGameAnalyticsGroup.h"
#include "tests/services/SilentAnalytics.h"
#include "services/SaveManager/ISaveStorage.h"
#include "tests/frame/FrameTestWorld.h"
#include "windows/BriefingWindow/BriefingWindow.h"
#include "windows/LoadingLevelWindow/LoadingLevelWindow.h"
#include "windows/PreGameplayWindow/PreGameplayWindow.h"

using namespace FrameTest;
using Game::Managers::GameManager::States::BoosterApplyingState;
using Game::Managers::GameManager::States::GameplayState;
using Game::Managers::GameManager::States::LevelLoadingState;
using Game::Managers::GameManager::States::PreGameplayState;
using Game::UI::Windows::BriefingWindow::BriefingWindow;
using Game::UI::Windows::LoadingLevelWindow::LoadingLevelWindow;
using Game::UI::Windows::PreGameplayWindow::PreGameplayWindow;

namespace {

// Leaves out the splash pictures, which none of these tests look at; the other options keep their
// defaults.
FrameTestWorld::Options QuickMenu() {
  FrameTestWorld::Options options;
  options.WithSplashPictures = false;
  return options;
}

std::set<int> HintsDrawn(FrameTestWorld& world, int countHint, int draws) {
  // One generator with a fixed seed serves all the draws. Made inside the loop, it would restart
  // each time and give the same hint over and over.
  Engine::SeededRandom random(42);
  auto& window = world.Windows().GetWindow<LoadingLevelWindow>();
  std::set<int> seen;
  for (int i = 0; i < draws; ++i) {
    LevelLoadingState state(world.Saves(), world.Scenes(), world.Manager(), world.Pause(), world.Windows(),
                            LevelLoadingState::Settings{countHint}, random, world.engine->Log());
    state.Start();
    // The window's hint number counts from 1, so a shown 3 is index 2.
    seen.insert(window.Hint() - 1);
  }
  return seen;
}

// Writes each call down as text with its level, so a single comparison covers which method was
// called, with what number and in what order. Other analytics calls fall through to the silent
// base.
struct RecordingAnalytics final : ServicesTest::SilentAnalytics {
  std::vector<std::string> Calls;
  void LevelStart(int level) override { Calls.push_back("LevelStart " + std::to_string(level)); }
  void PreviousLevelStart(int level) override { Calls.push_back("PreviousLevelStart " + std::to_string(level)); }
};

}  // namespace

TEST(LevelLoadingState, TheHintIndexIsDrawnFromZeroToCountHintMinusOne) {
  FrameTestWorld world(QuickMenu());
  world.BootToMenu();
  // With a count of 1 the only index is 0; a draw that included the upper bound would soon give 1
  // as well.
  EXPECT_EQ(HintsDrawn(world, 1, 50), (std::set<int>{0}));
  // If the draws are even, the chance of missing one of five values in 200 tries is far below one
  // in a billion, and the fixed seed makes the outcome repeat.
  EXPECT_EQ(HintsDrawn(world, 5, 200), (std::set<int>{0, 1, 2, 3, 4}));
}

// This world delivers no packs, so nobody supplies "level_0": once the switch gives up, the state
// goes back where the player came from instead of briefing an empty scene. (A level that loads is
// followed to the briefing in the services' boot tests, on the shipped pack.)
TEST(LevelLoadingState, ALevelNobodySuppliesGoesBackWhereThePlayerCameFromWithAnErrorNamingTheScene) {
  struct Case {
    GameState From;
    GameState Back;
  };
  // Menu and Map lead back to themselves, but a player who came from Victory is sent to the Map.
  for (Case c : {Case{GameState::Menu, GameState::Menu}, Case{GameState::Map, GameState::Map},
                 Case{GameState::Victory, GameState::Map}}) {
    SCOPED_TRACE(Game::Managers::GameManager::ToString(c.From));
    FrameTestWorld world(QuickMenu());
    world.BootToMenu();
    // The boot already ends in the menu. For the other two the scene change must finish first, or
    // it would still be running when the level load begins.
    if (c.From != GameState::Menu) {
      world.Manager().ChangeState(c.From);
      ASSERT_TRUE(world.RunUntil([&] { return world.Scenes().IsReady(); }));
    }
    // The boot has already recorded changes, so only those from this point on are examined below.
    const size_t changesBefore = world.StateChanges.size();
    world.Manager().ChangeState(GameState::LevelLoading);
    auto& loading = world.Windows().GetWindow<LoadingLevelWindow>();
    // Checked before the world runs any further: the window and the pause come with the state
    // change itself.
    EXPECT_TRUE(loading.IsShowing());
    EXPECT_TRUE(world.Pause().IsPaused());
    ASSERT_TRUE(world.RunUntil([&] { return world.Manager().GetCurrentState() != GameState::LevelLoading; }, 600));
    EXPECT_EQ(world.Manager().GetCurrentState(), c.Back);
    EXPECT_TRUE(world.Scenes().HasFailed("level_0"));
    EXPECT_TRUE(world.Log->Contains(Engine::LogLevel::Error, "The level scene 'level_0' could not be loaded; back to " +
                                                                 Game::Managers::GameManager::ToString(c.Back)));
    // The window has to close although its loading never completed.
    EXPECT_FALSE(loading.IsShowing());
    EXPECT_FALSE(loading.IsLoadingComplete());
    EXPECT_FALSE(world.Windows().GetWindow<BriefingWindow>().IsShowing());
    // The final state alone would not reveal a short pass through the briefing or play on the way
    // back, so every recorded change is checked.
    for (size_t i = changesBefore; i < world.StateChanges.size(); ++i) {
      EXPECT_NE(world.StateChanges[i].NewGameState, GameState::PreGameplay);
      EXPECT_NE(world.StateChanges[i].NewGameState, GameState::Gameplay);
    }
    EXPECT_EQ(world.Saves().GetActiveStorage()->GetCurrentLevel(), 0);
  }
}

TEST(PreGameplayState, ATapStartsPlayOnlyWithNoBriefingOrLoadingWindowShowing) {
  FrameTestWorld world(QuickMenu());
  world.BootToMenu();
  FakePointer pointer;
  auto& windows = world.Windows();
  world.Manager().ChangeState(GameState::PreGameplay);  // shows the briefing
  // A second state beside the manager's own, given the fake pointer so that the test decides when
  // there is a tap. It is only ticked, never started.
  PreGameplayState state(world.Manager(), windows, pointer, world.Scenes(), nullptr);
  // Held down through the next three ticks, so the windows are the only thing that can stop play
  // from starting.
  pointer.Down = true;
  state.Tick();
  EXPECT_EQ(world.Manager().GetCurrentState(), GameState::PreGameplay) << "the briefing is showing";
  windows.Hide<BriefingWindow>();
  windows.Show<LoadingLevelWindow>({std::any(0)});
  state.Tick();
  EXPECT_EQ(world.Manager().GetCurrentState(), GameState::PreGameplay) << "the loading window is showing";
  windows.GetWindow<LoadingLevelWindow>().StartTapToContinueAnim();  // it closes only over a finished load
  windows.Hide<LoadingLevelWindow>();
  // Ticked right after the hide with no frame in between: a window that is fading out still blocks
  // the tap.
  state.Tick();
  EXPECT_EQ(world.Manager().GetCurrentState(), GameState::PreGameplay) << "the loading window is fading out";
  ASSERT_TRUE(world.RunUntil([&] {
    return !windows.GetWindow<BriefingWindow>().IsShowing() && !windows.GetWindow<LoadingLevelWindow>().IsShowing();
  }));
  // Now the windows are gone and the tap is missing, the reverse of the checks above; both
  // conditions are needed.
  pointer.Down = false;
  state.Tick();
  EXPECT_EQ(world.Manager().GetCurrentState(), GameState::PreGameplay) << "no tap";
  pointer.Down = true;
  state.Tick();
  EXPECT_EQ(world.Manager().GetCurrentState(), GameState::Gameplay);
  EXPECT_FALSE(world.Pause().IsPaused());
  // Leaving the briefing state hid the pre-gameplay window.
  EXPECT_FALSE(windows.GetWindow<PreGameplayWindow>().IsShowing());
  EXPECT_FALSE(windows.GetWindow<PreGameplayWindow>().GetGameObject().ActiveSelf());
}

TEST(GameplayState, LiftsThePauseAndReportsTheLevelStartByTheProfilesLevelType) {
  using Game::Managers::LevelSettingsManager::ELevelType;
  FrameTestWorld world(QuickMenu());
  world.BootToMenu();
  auto& storage = *world.Saves().GetActiveStorage();
  storage.SetCurrentLevel(4);
  RecordingAnalytics analytics;
  auto& context = world.Resolve<Game::Analytics::AnalyticsGlobalContext>();
  // The order of the types fixes the order of the recorded calls. With level 4 stored, Current
  // reports 5, Previous reports 4, and Random goes through PreviousLevelStart but with 5.
  for (auto type : {ELevelType::Current, ELevelType::Previous, ELevelType::Random}) {
    storage.SetTypeLevel(type);
    // Set again on each pass, because the previous Start lifted it and the check below would
    // otherwise prove nothing.
    world.Pause().SetGamePaused(true);
    GameplayState(world.Pause(), world.Saves(), analytics, context).Start();
    EXPECT_FALSE(world.Pause().IsPaused());
  }
  // Counted from 1, except a replayed previous level.
  EXPECT_EQ(analytics.Calls,
            (std::vector<std::string>{"LevelStart 5", "PreviousLevelStart 4", "PreviousLevelStart 5"}));
}

TEST(BoosterApplyingState, TheHandlersSuccessEntersThePreGameplayAndThenAsksTheHammerToCheckAgain) {
  using Game::Managers::BonusManager::BonusType;
  using Game::Managers::BonusManager::Signals::UpdateBonusSignal;
  FrameTestWorld world(QuickMenu());
  world.BootToMenu();
  world.Bus().DeclareSignal<UpdateBonusSignal>();
  std::vector<std::pair<BonusType, GameState>> heard;
  // Notes the manager's state at the moment the signal arrives. Had the signal come before the
  // change of state, the entry would show Menu instead of PreGameplay.
  auto subscription = world.Bus().Subscribe<UpdateBonusSignal>(
      [&](const UpdateBonusSignal& s) { heard.emplace_back(s.BonusType, world.Manager().GetCurrentState()); });
  // The application's handler; the end of the applying is the level's signal.
  auto& handler = world.Resolve<Game::Managers::BoosterManager::BoosterHandler>();
  auto finish = [&] { world.Bus().Fire(Game::Managers::BoosterManager::Signals::BoostersStopAppliedSignal{}); };
  {
    // This first state is left without its boosters ever finishing, to see what Dispose alone does
    // to the handler.
    BoosterApplyingState state(world.Manager(), handler, world.Bus());
    state.Start();
    EXPECT_TRUE(handler.IsApplying());
    state.Dispose();
    EXPECT_FALSE(handler.IsApplying()) << "leaving the state clears the handler";
  }
  BoosterApplyingState state(world.Manager(), handler, world.Bus());
  state.Start();
  finish();
  // Exactly one entry although two states were made: the disposed one no longer answers the
  // signal. Being fatal, the check also guards the access to heard[0].
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0], std::make_pair(BonusType::MultifunctionalHammer, GameState::PreGameplay));
  EXPECT_TRUE(world.Windows().GetWindow<BriefingWindow>().IsShowing()) << "the briefing still opens";
}

TEST(LevelLoadingState, ALoadedLevelGoesToTheBoosterApplyingOnlyWhenBoostersAreSelected) {
  struct Selection final : Game::Managers::BoosterManager::IBoosterSelection {
    bool Selected = false;
    bool HasSelectedBoosters() const override { return Selected; }
  };
  struct Case {
    const char* Name;
    // Bound tells whether a selection object is passed at all; when false the state gets a null
    // pointer and must treat it as nothing selected.
    bool Bound, Selected;
    GameState Then;
  };
  for (Case c : {Case{"nothing can be selected", false, false, GameState::PreGameplay},
                 Case{"none selected", true, false, GameState::PreGameplay},
                 Case{"a booster selected", true, true, GameState::BoosterApplying}}) {
    SCOPED_TRACE(c.Name);
    FrameTestWorld world(QuickMenu());
    world.BootToMenu();
    Selection selection;
    selection.Selected = c.Selected;
    Engine::SeededRandom random(1);
    // Finishing the boosters fires this signal on the world's bus, so it is declared here even
    // though the test does not listen to it.
    world.Bus().DeclareSignal<Game::Managers::BonusManager::Signals::UpdateBonusSignal>();
    // Shown by hand because Start is not called, and the tick below is expected to mark this
    // window's loading as complete.
    world.Windows().Show<LoadingLevelWindow>({std::any(0)});
    // Not started: no scene was asked for, and the scene queue is idle as after the level's load.
    LevelLoadingState state(world.Saves(), world.Scenes(), world.Manager(), world.Pause(), world.Windows(),
                            LevelLoadingState::Settings{}, random, world.engine->Log(), c.Bound ? &selection : nullptr);
    state.Tick();
    EXPECT_EQ(world.Manager().GetCurrentState(), c.Then);
    // The pause holds in all three cases; it is lifted later, on entering play.
    EXPECT_TRUE(world.Pause().IsPaused());
    EXPECT_TRUE(world.Windows().GetWindow<LoadingLevelWindow>().IsLoadingComplete());
    EXPECT_TRUE(world.Windows().GetWindow<LoadingLevelWindow>().IsPulsing());
    // In the third case this moves the game on from applying the boosters. In the first two it is
    // already in PreGameplay and the signal must leave it there.
    world.Bus().Fire(Game::Managers::BoosterManager::Signals::BoostersStopAppliedSignal{});  // the boosters applied
    EXPECT_EQ(world.Manager().GetCurrentState(), GameState::PreGameplay);
  }
}

TEST(GameOverState, WaitsOnAsyncManagerForItsWaitingTimeAndOutlivesTheState) {
  FrameTestWorld world(QuickMenu());  // authored WaitingTime 1.5 s, 1/30 s frames
  world.BootToMenu();
  auto& routines = world.engine->Routines();
  // Routines may already be running after the boot, so the test compares with this count rather
  // than with zero.
  size_t before = routines.Count();
  world.Manager().ChangeState(GameState::Gameplay);
  world.Manager().ChangeState(GameState::GameOver);
  EXPECT_EQ(routines.Count(), before + 1);
  // Left at once, with no frame run in GameOver, so the wait can only go on if it does not belong
  // to the state.
  world.Manager().ChangeState(GameState::Gameplay);
  // 1.5 s at 1/30 s a frame is 45 frames: after 40 about 1.33 s have passed and the wait goes on,
  // and 10 more make about 1.67 s, when it must be over.
  world.Step(40);
  EXPECT_EQ(routines.Count(), before + 1) << "still waiting after the state was left";
  world.Step(10);
  EXPECT_EQ(routines.Count(), before);
}
