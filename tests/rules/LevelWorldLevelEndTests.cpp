// The ends of a level in the packaged game: the win with its window wait, exits, record, progression
// and windows; the skip from the pause window; the loss on time.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frame/DevModeManager/Signals/DevModeCommandSignal.h"
#include "kernel/GameManager/EGameDifficulty.h"
#include "kernel/GameManager/IGameSettingsProvider.h"
#include "platform/core/World.h"
#include "platform/di/SignalBus.h"
#include "rules/BuildingManager/BuildingManager.h"
#include "rules/GoalManager/Signals/AllGoalsCompletedSignal.h"
#include "rules/LevelCompletedManager/LevelCompletedManager.h"
#include "rules/LevelEnd/AllGoalsCompletedHandler.h"
#include "rules/LevelEnd/LevelEndBindings.h"
#include "rules/RateManager/RateManager.h"
#include "rules/ResourceManager/ResourceManager.h"
#include "rules/TimeManager/Signals/TimeoutSignal.h"
#include "rules/TimeManager/TimeManager.h"
#include "tests/rules/BuildingFakes.h"
#include "tests/rules/LevelEndFakes.h"
#include "tests/rules/LevelWorld.h"
#include "windows/FailWindow/FailWindow.h"
#include "windows/PauseWindow/PauseWindow.h"
#include "windows/RateWindow/RateWindow.h"
#include "windows/WinWindow/WinWindow.h"

namespace {

using Game::Entities::ResourceStack;
using Game::Entities::Enums::EResourceType;
using Game::Entities::Enums::EWorkerType;
using Game::Managers::GameManager::EGameDifficulty;
using Game::Managers::GameManager::GameSettings;
using Game::Managers::LevelCompletedManager::LevelCompletedManager;
using Game::Managers::LevelEnd::AllGoalsCompletedHandler;
using Game::Managers::TimeManager::TimeManager;
using Game::UI::Windows::EStar;
using Game::UI::Windows::FailWindow::FailWindow;
using Game::UI::Windows::PauseWindow::PauseWindow;
using Game::UI::Windows::RateWindow::RateWindow;
using Game::UI::Windows::WinWindow::WinWindow;
using GameState = RulesTest::LevelWorld::GameState;

// Lets a test play a level under chosen game settings. It hands out a reference to its own member,
// so the values have to be filled in before anything asks for them.
struct FixedGameSettings final : Game::Managers::GameManager::IGameSettingsProvider {
  GameSettings Settings;
  const GameSettings& GetGameSettings() const override { return Settings; }
};

// A level in Gameplay with its end flows and fake neighbours: two workers (a villager and the
// cloud), the effect player, the flying goals and the puzzle records. Quarter-second frames.
struct EndLevel {
  explicit EndLevel(int level, const GameSettings* settings = nullptr) : world(Options()) {
    if (testing::Test::HasFatalFailure()) return;
    if (settings) {
      fixedSettings.Settings = *settings;
      // Must come before EnterGameplay, so that the level is built with these settings in place.
      // Without settings passed in, the application's own provider stays.
      world.Game->App().Rebind<Game::Managers::GameManager::IGameSettingsProvider>().FromInstance(fixedSettings);
    }
    world.Profile().SetGameDifficulty(EGameDifficulty::Hard);
    world.EnterGameplay(level);
    // EnterGameplay can fail with a fatal assertion, which does not leave this constructor by
    // itself; the lines below need a level that is running.
    if (testing::Test::HasFatalFailure()) return;
    DI::Container& scope = world.Level();
    finish = world.Game->engine->GetWorld().FindByTag("Finish");
    // The goal installer binds the level end; until it does, the test binds it the same way.
    if (!scope.HasLocalBinding<AllGoalsCompletedHandler>()) {
      auto effect = std::make_shared<Engine::PrefabData>();
      // Names both the prefab and its root object. The win test recognises the effect that was
      // played by the name of its root.
      effect->Name = effect->Root.Name = "WinEffect";
      Game::Managers::LevelEnd::BindGoalLevelEnd(scope, finish, effect);
      // Starts what the line above has just bound.
      scope.Initialize();
    }
    // The level's own bindings exist by now, so they are replaced rather than added to. From here
    // on the win and loss flows that ask the scope for these services get the fakes, whose records
    // the tests read.
    scope.Rebind<Game::FX::IFXPlayer>().FromInstance(effects);
    scope.Rebind<Game::FX::IFXFlyingGoalManager>().FromInstance(flying);
    scope.Rebind<Game::Managers::WorkerManager::IWorkerManager>().FromInstance(workers);
    scope.Rebind<Game::Managers::PuzzleManager::IPuzzleManager>().FromInstance(puzzles);
    house = world.Game->engine->GetWorld().FindByName("House");
    // The house is the villagers' home in the level's building registry; nobody houses clouds.
    auto& home = house->Add<RulesTest::Buildings::BuildingTestHouse>(buildingJournal, "", EWorkerType::Villager);
    world.InLevel<Game::Managers::BuildingManager::BuildingManager>().RegisterBuilding(home);
    villager = std::make_unique<RulesTest::FakeWorker>(EWorkerType::Villager, *house);
    cloud = std::make_unique<RulesTest::FakeWorker>(EWorkerType::Cloud, *house);
    // The manager is handed plain pointers; the two unique_ptr members own the workers.
    workers.Workers = {villager.get(), cloud.get()};
    // Lets the fakes stamp what they record with the game's frame number, so that tests can
    // compare moments. The lambda captures this, so an EndLevel must stay where it was built and
    // not be copied or moved.
    effects.Clock = villager->Clock = cloud->Clock = [this] { return world.Game->Frame(); };
    // Level records are looked up by the display name of the active profile, so it is kept for
    // Record().
    profile = world.Saves().GetActiveStorageReference()->DisplayName;
  }
  // Static because it is called while the world, the first member, is being initialised, before
  // the rest of the object exists.
  static RulesTest::LevelWorldOptions Options() {
    RulesTest::LevelWorldOptions options;
    options.FrameDelta = 0.25;
    return options;
  }
  // Announces the win directly on the application's bus. The goals themselves need not be met,
  // which keeps these tests apart from how goals are counted.
  void Win() { world.Bus().Fire(Game::Managers::GoalManager::Signals::AllGoalsCompletedSignal{}); }
  template <typename W>
  W& Window() {
    return world.Game->Windows().GetWindow<W>();
  }
  // Empty both when the profile has no records at all and when it has none for this level, so a
  // test can ask before the first win without a special case.
  std::optional<LevelCompletedManager::LevelInfo> Record(int level) {
    auto info = world.App<LevelCompletedManager>().GetProfileInfo(profile);
    if (!info || !info->ProfileData.count(level)) return std::nullopt;
    return info->ProfileData.at(level);
  }
  TimeManager& Clock() { return world.InLevel<TimeManager>(); }

  RulesTest::LevelWorld world;
  FixedGameSettings fixedSettings;
  RulesTest::FakeFXPlayer effects;
  RulesTest::FakeFlyingGoals flying;
  RulesTest::FakeWorkerManager workers;
  RulesTest::FakePuzzleManager puzzles;
  Engine::GameObject* finish = nullptr;
  Engine::GameObject* house = nullptr;
  RulesTest::Buildings::Journal buildingJournal;
  std::unique_ptr<RulesTest::FakeWorker> villager, cloud;
  std::string profile;
};

TEST(LevelWorldWin, TheWinWaitsForTheWindowsThenRecordsMovesOnAndOpensTheWinAndRateWindows) {
  EndLevel level(2);  // a rate level: 300 s, stock Food 5 and Wood 2, a berry spot
  if (testing::Test::HasFatalFailure()) return;
  auto& stock = level.world.InLevel<Game::Managers::ResourceManager::ResourceManager>();
  stock.Push({{4, EResourceType::Time}, {10, EResourceType::SpellPoint}});  // no points for these
  auto& pause = level.world.Game->Windows().Show<PauseWindow>();
  // Pretends that goal icons are still flying, which holds back the record further down until the
  // flag is cleared.
  level.flying.InProgress = true;
  level.Win();
  level.world.Step(3);
  EXPECT_EQ(level.world.State(), GameState::Gameplay) << "a window is open";
  level.Win();  // the goals met again while the win waits: still one win
  level.world.Game->Windows().Hide(pause);
  // The reference frame for the steps that follow: Victory is reached on the next frame, and the
  // workers are sent off on the one after it, which is hidden + 2.
  const int64_t hidden = level.world.Game->Frame();
  level.world.Step();
  EXPECT_EQ(level.world.State(), GameState::Victory) << "the first frame without a window";

  level.world.Step();
  ASSERT_EQ(level.villager->ExitTargets.size(), 1u);
  EXPECT_EQ(level.villager->ExitTargets[0], level.finish) << "the exit object first";
  EXPECT_EQ(level.cloud->ExitTargets, std::vector<Engine::GameObject*>{level.finish});
  EXPECT_EQ(level.villager->ExitFrames[0], hidden + 2);

  // Twenty frames of 0.25 s are 5 s, far more than the waits need, so the absence of a record can
  // be put down to the icons alone.
  level.world.Step(20);  // 1 s of waits, then the goal icons hold the win
  EXPECT_FALSE(level.Record(2));
  level.flying.InProgress = false;
  level.world.Step();
  const int rest = level.Clock().GetRestTime();
  // GetPlayTime() goes down from the full time, so the time played is the difference between the
  // two.
  const float played = level.Clock().GetFullTime() - static_cast<float>(level.Clock().GetPlayTime());
  auto record = level.Record(2);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->IsStar, 3);
  // The stock's points: its food and wood, and the berry spot's food picked up as the level is won.
  EXPECT_EQ(record->Score, rest * 3 + 2 * (5 + 2 + 2));
  EXPECT_FLOAT_EQ(record->Time, played);
  EXPECT_EQ(level.world.Profile().GetCurrentLevel(), 3) << "moved on before the window";

  auto& win = level.Window<WinWindow>();
  // Five frames are 1.25 s, so the window is not due yet; the sixth completes the 1.5 s.
  level.world.Step(5);
  EXPECT_EQ(win.ShowCount(), 0) << "1.5 s after the record";
  level.world.Step(1);
  ASSERT_EQ(win.ShowCount(), 1);
  ASSERT_TRUE(win.Params());
  EXPECT_FLOAT_EQ(win.Params()->CompliteTime, played);
  // The window gets the two parts of the score separately: the points for time here, the 18 for
  // the stock in the next check. The record holds their sum.
  EXPECT_EQ(win.Params()->LevelScore, rest * 3);
  EXPECT_EQ(win.Params()->Resources, 18);
  // The level played is number 2 and the window is given 3, one more.
  EXPECT_EQ(win.Params()->CurrentLevel, 3);
  EXPECT_EQ(win.Params()->Star, EStar::ThreeStars);
  EXPECT_FALSE(win.Params()->Puzzle);
  EXPECT_EQ(level.puzzles.Asked, (std::vector<std::pair<std::string, int>>{{level.profile, 2}}));
  EXPECT_TRUE(win.IsMovingForwardAllowed());
  EXPECT_TRUE(level.Window<RateWindow>().IsShowing()) << "a rate level, not rated yet";
  EXPECT_EQ(level.world.Game->Windows().GetOpenedWindows().size(), 2u);

  EXPECT_TRUE(level.effects.Plays.empty());
  const int64_t shown = level.world.Game->Frame();
  level.world.Step(1);
  ASSERT_EQ(level.effects.Plays.size(), 1u) << "the victory effect 0.25 s after the window";
  EXPECT_EQ(level.effects.Plays[0].Frame, shown + 1);
  EXPECT_EQ(level.effects.Plays[0].Effect->Root.Name, "WinEffect");
  EXPECT_EQ(level.effects.Plays[0].Position, (Engine::Vec3{0, 12, -1000}));
  EXPECT_FLOAT_EQ(level.effects.Plays[0].Scale, 2.5f);
  EXPECT_LT(level.effects.Plays[0].Timeout, 0);
  // Runs another 25 s, so that a second win left over from the repeated signal would have time to
  // overwrite the record.
  level.world.Step(100);
  EXPECT_EQ(level.Record(2)->Score, record->Score) << "recorded once";
}

TEST(LevelWorldWin, TheFirstTwoLevelsScoreTheirFixedPointsAndTheStarsFollowTheClock) {
  struct Case {
    int Level;
    int Score;
    int Resources;  // 2 x the start stock
    bool LoseGold;
  };
  // Level 0 starts with 2 units and level 1 with 3, so doubling gives 4 and 6 for Resources. Those
  // points reach the window but not the recorded score, which stays at the fixed 120 or 132.
  for (Case c : {Case{0, 120, 4, false}, Case{1, 132, 6, true}}) {
    SCOPED_TRACE(c.Level);
    EndLevel level(c.Level);
    if (testing::Test::HasFatalFailure()) return;
    // Marks the game as rated, so the rate window stays closed beside the win window, as checked
    // at the end of the loop.
    level.world.App<Game::Managers::RateManager::RateManager>().Rated();
    if (c.LoseGold) {
      // Emptying the clock and then adding 100 s sets it to exactly 100 whatever was left. No
      // frame may run between the two calls, or the level would be lost on time.
      level.Clock().SetTimeToZero();
      level.Clock().IncreaseTime(100.0f);  // below the gold threshold: the next frame takes the star
      // The star is taken away during a frame and not by the change of the clock, so one has to
      // pass before the win is announced.
      level.world.Step();
    }
    level.Win();
    level.world.Step(40);
    auto record = level.Record(c.Level);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->Score, c.Score) << "whatever the time and the stock";
    auto& win = level.Window<WinWindow>();
    ASSERT_TRUE(win.Params());
    EXPECT_EQ(win.Params()->LevelScore, c.Score);
    EXPECT_EQ(win.Params()->Resources, c.Resources);
    EXPECT_EQ(win.Params()->Star, c.LoseGold ? EStar::TwoStars : EStar::ThreeStars);
    EXPECT_EQ(record->IsStar, c.LoseGold ? 2 : 3);
    EXPECT_FALSE(level.Window<RateWindow>().IsShowing());
  }
}

TEST(LevelWorldWin, WithoutAnExitObjectWorkersGoHomeOrStayAndARatedPlayerIsNotAskedAgain) {
  EndLevel level(2);
  if (testing::Test::HasFatalFailure()) return;
  level.world.App<Game::Managers::RateManager::RateManager>().Rated();
  // Takes away the exit that the level-end flow was given; the frame after it lets the removal go
  // through before the win starts.
  level.world.Game->engine->GetWorld().Destroy(*level.finish);
  level.world.Step();
  level.Win();
  level.world.Step(60);
  // With no exit object, the villager is sent to the house registered for his worker type.
  EXPECT_EQ(level.villager->ExitTargets, std::vector<Engine::GameObject*>{level.house});
  EXPECT_EQ(level.cloud->ExitTargets, std::vector<Engine::GameObject*>{nullptr}) << "no house: it stays";
  EXPECT_EQ(level.Window<WinWindow>().ShowCount(), 1);
  EXPECT_FALSE(level.Window<RateWindow>().IsShowing());
}

TEST(LevelWorldWin, AWinWaitingForTheWindowsGivesUpWhenTheLevelEndsOtherwise) {
  EndLevel level(0);
  if (testing::Test::HasFatalFailure()) return;
  auto& pause = level.world.Game->Windows().Show<PauseWindow>();
  level.Win();
  level.world.Step(2);
  // Leaves Gameplay while the win is still waiting for the pause window, which cancels the waiting
  // win.
  level.world.Game->Manager().ChangeState(GameState::GameOver);
  level.world.Step(2);
  level.world.Game->Windows().Hide(pause);
  level.world.Game->Manager().ChangeState(GameState::Gameplay);  // extra time bought
  // Ten seconds in Gameplay without an open window: a win that was merely put off would show
  // itself here.
  level.world.Step(40);
  EXPECT_EQ(level.world.State(), GameState::Gameplay);
  EXPECT_FALSE(level.Record(0));
  // The level can still be won.
  level.Win();
  // With no window open the win does not wait for a frame; the state has changed by the time Win()
  // returns.
  EXPECT_EQ(level.world.State(), GameState::Victory);
  level.world.Step(40);
  EXPECT_TRUE(level.Record(0));
}

TEST(LevelWorldWin, TheDeveloperWinClosesThePauseWindowAndWinsAsTheGoalsWould) {
  using Game::Helpers::DevModeManager::Signals::DevModeCommandSignal;
  EndLevel level(0);
  if (testing::Test::HasFatalFailure()) return;
  level.world.Game->Windows().Show<PauseWindow>();
  level.world.Bus().Fire(DevModeCommandSignal{DevModeCommandSignal::ECommand::Lost});
  // The developer's Lost command does not end the level here: the state is still Gameplay straight
  // after it.
  EXPECT_EQ(level.world.State(), GameState::Gameplay);
  level.world.Game->Windows().Show<PauseWindow>();
  level.world.Bus().Fire(DevModeCommandSignal{DevModeCommandSignal::ECommand::Win});
  EXPECT_TRUE(level.world.Game->Windows().GetOpenedWindows().empty()) << "it fades out from here";
  // A win normally waits while a window is open. The command closes the pause window first, so
  // Victory follows within the same call, without a frame.
  EXPECT_EQ(level.world.State(), GameState::Victory);
  level.world.Step(40);
  EXPECT_EQ(level.Record(0)->Score, 120);
}

TEST(LevelWorldSkip, TheSkipRecordsNoStarsMovesOnAndGoesToTheComicsOrTheMap) {
  struct Case {
    const char* Name;
    GameSettings Settings;  // MaxLevel, ChapterCount, ChapterLength, First and Last bonus, Yurn
    int Level;
    int Score;
    GameState Then;
    int Comics;  // -1: unchanged
    std::vector<int> Recorded;
  };
  // The values follow the order given in the struct. In the third row the bonus levels are 2 to 3,
  // so skipping level 1 leads straight into them: they are recorded along with it, and the comics
  // open instead of the map. In the fourth the range is level 2 alone. In the last row the level
  // skipped is the highest one itself, which scores 0.
  const std::vector<Case> cases{
      {"an ordinary level", {11, 3, 4, 8, 9, 10}, 1, 132, GameState::Map, -1, {1}},
      {"level 0", {11, 3, 4, 8, 9, 10}, 0, 120, GameState::Map, -1, {0}},
      {"into the bonus levels", {5, 2, 2, 2, 3, 4}, 1, 132, GameState::Comics, 4, {1, 2, 3}},
      {"into a single bonus level", {3, 2, 1, 2, 2, 3}, 1, 132, GameState::Comics, 4, {1, 2}},
      {"the highest level", {2, 1, 1, 1, 1, 2}, 2, 0, GameState::Comics, 6, {2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EndLevel level(c.Level, &c.Settings);
    if (testing::Test::HasFatalFailure()) return;
    // Taken before the skip, as the value to compare with in the rows where the comics must not
    // change.
    const int comicsBefore = level.world.Profile().GetCurrentComics();
    auto& pause = level.world.Game->Windows().Show<PauseWindow>();
    // Unlike a win by the goals, the skip does not wait for the window it was pressed in.
    pause.OnSkipButton();
    EXPECT_EQ(level.world.State(), GameState::Victory) << "at once, with the pause window open";
    level.world.Step();
    EXPECT_EQ(level.world.State(), c.Then);
    auto record = level.Record(c.Level);
    ASSERT_TRUE(record);
    // A skipped level keeps its fixed score, 120 or 132, but earns no stars and counts no time,
    // which tells it apart from a level that was won.
    EXPECT_EQ(record->IsStar, 0);
    EXPECT_EQ(record->Score, c.Score);
    EXPECT_FLOAT_EQ(record->Time, 0);
    for (int recorded : c.Recorded) EXPECT_TRUE(level.Record(recorded)) << recorded;
    EXPECT_EQ(level.world.Profile().GetCurrentComics(), c.Comics < 0 ? comicsBefore : c.Comics);
  }
}

TEST(LevelWorldTimeout, TheLevelLostOnTimeShowsTheFailWindowAndRecordsNothing) {
  EndLevel level(0);  // 180 s, start stock Food 2
  if (testing::Test::HasFatalFailure()) return;
  // Makes the puzzle fake report a part for this level, which should then come back as the Puzzle
  // flag of the fail window.
  level.puzzles.HasPart = true;
  auto& stock = level.world.InLevel<Game::Managers::ResourceManager::ResourceManager>();
  stock.Push({{3, EResourceType::Wood}, {1, EResourceType::Time}});
  stock.Pop({{2, EResourceType::Wood}});  // spent units still count as collected
  // Uses up the time without playing it; the loss itself comes with the frames that follow, 2.25 s
  // of them.
  level.Clock().SetTimeToZero();
  level.world.Step(9);
  ASSERT_EQ(level.world.State(), GameState::GameOver);
  auto& fail = level.Window<FailWindow>();
  ASSERT_EQ(fail.ShowCount(), 1);
  ASSERT_TRUE(fail.Params());
  // All 180 s count as played, since the clock was emptied.
  EXPECT_FLOAT_EQ(fail.Params()->CompliteTime, 180);
  EXPECT_EQ(fail.Params()->LevelScore, 6);
  EXPECT_EQ(fail.Params()->Resources, 6);
  // One above the level's own number, as in the win window: level 0 is given as 1.
  EXPECT_EQ(fail.Params()->CurrentLevel, 1);
  EXPECT_TRUE(fail.Params()->Puzzle);
  EXPECT_EQ(level.puzzles.Asked, (std::vector<std::pair<std::string, int>>{{level.profile, 0}}));
  EXPECT_FALSE(level.Record(0));
  // The state is already GameOver, so a second timeout sent by hand must not show the window
  // again.
  level.world.InLevel<DI::SignalBus>().Fire(Game::Managers::TimeManager::Signals::TimeoutSignal{});
  EXPECT_EQ(fail.ShowCount(), 1) << "a timeout outside Gameplay is ignored";
  fail.OnMapClick();
  EXPECT_EQ(level.world.State(), GameState::Map);
}

}  // namespace
