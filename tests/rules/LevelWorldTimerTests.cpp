// The level's clock in the packaged game: the difficulty, the stars' thresholds and the reserve,
// the figures the windows and analytics read, the timeout sound, the extra time and the developer
// lose.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/DevModeManager/Signals/DevModeCommandSignal.h"
#include "kernel/GameManager/EGameDifficulty.h"
#include "platform/di/SignalBus.h"
#include "rules/LevelSettingsManager/LevelSettingsManager.h"
#include "rules/LevelSettingsManager/Signals/LevelSettingsInitializedSignal.h"
#include "rules/TimeManager/Signals/BronzeTimeRestoreSignal.h"
#include "rules/TimeManager/Signals/GoldTimeRestoreSignal.h"
#include "rules/TimeManager/Signals/GoldTimeoutSignal.h"
#include "rules/TimeManager/Signals/IncreaseLevelTimeSignal.h"
#include "rules/TimeManager/Signals/ThirtySecondTimeRestoreSignal.h"
#include "rules/TimeManager/Signals/ThirtySecondTimeoutSignal.h"
#include "rules/TimeManager/Signals/TimeManagerInitializedSignal.h"
#include "rules/TimeManager/Signals/TimeoutSignal.h"
#include "rules/TimeManager/TimeManager.h"
#include "services/Analytics/IGameAnalyticsGroup.h"
#include "tests/rules/LevelEndFakes.h"
#include "tests/rules/LevelWorld.h"
#include "windows/FailWindow/FailWindow.h"
#include "windows/PauseWindow/PauseWindow.h"

namespace {

using Game::Entities::Enums::EResourceType;
using Game::Managers::GameManager::EGameDifficulty;
using Game::Managers::LevelSettingsManager::LevelSettingsManager;
using Game::Managers::TimeManager::TimeManager;
using GameState = RulesTest::LevelWorld::GameState;
namespace TS = Game::Managers::TimeManager::Signals;

// Quarter-second frames keep every remaining time exact.
constexpr double Quarter = 0.25;

// A level in Gameplay with the recording analytics and the fake effect player and time bar; the
// clock can be restarted with other times, as a settings reload does.
struct TimerLevel {
  explicit TimerLevel(int level = 0, EGameDifficulty difficulty = EGameDifficulty::Hard) : world(Options()) {
    if (testing::Test::HasFatalFailure()) return;
    world.Game->App().Rebind<Game::Analytics::IGameAnalyticsGroup>().FromInstance(analytics);
    world.Profile().SetGameDifficulty(difficulty);
    world.EnterGameplay(level);
    if (testing::Test::HasFatalFailure()) return;
    world.Level().Rebind<Game::FX::IFXPlayer>().FromInstance(effects);
    world.Level().Rebind<Game::UI::IUITimeDisplay>().FromInstance(timeBar);
    world.Level().Rebind<Game::Managers::PuzzleManager::IPuzzleManager>().FromInstance(puzzles);
    effects.Clock = [this] { return frame; };
    Listen<TS::TimeManagerInitializedSignal>("Initialized");
    Listen<TS::GoldTimeoutSignal>("GoldTimeout");
    Listen<TS::ThirtySecondTimeoutSignal>("ThirtySecondTimeout");
    Listen<TS::TimeoutSignal>("Timeout");
    Listen<TS::GoldTimeRestoreSignal>("GoldTimeRestore");
    Listen<TS::ThirtySecondTimeRestoreSignal>("ThirtySecondTimeRestore");
    Listen<TS::BronzeTimeRestoreSignal>("BronzeTimeRestore");
  }
  static RulesTest::LevelWorldOptions Options() {
    RulesTest::LevelWorldOptions options;
    options.FrameDelta = Quarter;
    return options;
  }
  template <typename S>
  void Listen(std::string name) {
    subscriptions.push_back(world.InLevel<DI::SignalBus>().Subscribe<S>([this, name] {
      heard.push_back(name + " " + std::to_string(frame));
    }));
  }
  // Restarts the clock with these times (and this level number), as a settings reload does.
  void Restart(int fullTime, int goldTime, int silverTime, int level = -1) {
    auto& settings = world.App<LevelSettingsManager>().GetLevelSettings();
    settings.FullTime = fullTime;
    settings.GoldTime = goldTime;
    settings.SilverTime = silverTime;
    if (level >= 0) settings.Level = level;
    world.Bus().Fire(Game::Managers::LevelSettingsManager::Signals::LevelSettingsInitializedSignal{});
    heard.clear();
    frame = 0;
  }
  // One frame at a time, numbered from 1 after the last Restart.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      ++frame;
      world.Step();
    }
  }
  TimeManager& Clock() { return world.InLevel<TimeManager>(); }

  RulesTest::LevelWorld world;
  RulesTest::RecordingAnalytics analytics;
  RulesTest::FakeFXPlayer effects;
  RulesTest::FakeTimeDisplay timeBar;
  RulesTest::FakePuzzleManager puzzles;
  std::vector<std::string> heard;
  int64_t frame = 0;
  std::vector<DI::Subscription> subscriptions;
};

TEST(LevelWorldTimer, TheDifficultyIsReadOnceWhenTheLevelIsMadeAndChallengeGivesMoreTime) {
  struct Case {
    EGameDifficulty Difficulty;
    float Full, Gold, Silver;
    int RestAfterTenSeconds;
  };
  for (Case c : {Case{EGameDifficulty::Challenge, 230, 138, 34.5f, 220}, Case{EGameDifficulty::Hard, 200, 120, 30, 190},
                 Case{EGameDifficulty::Relax, 200, 120, 30, 200}}) {
    SCOPED_TRACE(static_cast<int>(c.Difficulty));
    TimerLevel level(0, c.Difficulty);
    if (testing::Test::HasFatalFailure()) return;
    // A difficulty chosen during the level counts from the next one.
    level.world.Profile().SetGameDifficulty(c.Difficulty == EGameDifficulty::Relax ? EGameDifficulty::Hard
                                                                                   : EGameDifficulty::Relax);
    level.Restart(200, 120, 30);
    auto& clock = level.Clock();
    EXPECT_FLOAT_EQ(clock.GetFullTime(), c.Full);
    EXPECT_FLOAT_EQ(clock.GetGoldRelativePosition(), 1 - c.Gold / c.Full);
    EXPECT_FLOAT_EQ(clock.GetSilverRelativePosition(), 1 - c.Silver / c.Full);
    level.Frames(40);
    EXPECT_EQ(clock.GetRestTime(), c.RestAfterTenSeconds);
    EXPECT_EQ(clock.GetStars(), 3);
  }
}

TEST(LevelWorldTimer, TheStarsGoByTheTimeBeforeTheFrameAndTheLevelIsLostOnlyBelowTheReserve) {
  TimerLevel level;
  if (testing::Test::HasFatalFailure()) return;
  level.Restart(10, 6, 3);
  level.Frames(60);
  // Frame k starts at 10 - (k-1)/4: gold goes in frame 18 (5.75 < 6), silver in frame 30
  // (2.75 < 3). The reserve is -1: frame 44 lands exactly on it and the clock runs on; frame 45
  // passes it.
  EXPECT_EQ(level.heard, (std::vector<std::string>{"GoldTimeout 18", "ThirtySecondTimeout 30", "Timeout 45"}));
  EXPECT_EQ(level.world.State(), GameState::GameOver);
  EXPECT_EQ(level.Clock().GetRestTime(), 0);
  EXPECT_EQ(level.Clock().GetStars(), 1);
  EXPECT_FALSE(level.Clock().IsStar());

  // Both thresholds passed in one frame: silver is announced first.
  level.world.Game->Manager().ChangeState(GameState::Gameplay);
  level.Restart(10, 4, 4);
  level.Clock().SetTimeToZero();
  level.Clock().IncreaseTime(2.25f);  // 3.25
  level.Frames(1);
  EXPECT_EQ(level.heard, (std::vector<std::string>{"ThirtySecondTimeout 1", "GoldTimeout 1"}));
}

TEST(LevelWorldTimer, AddedTimeWinsTheStarsBackGoldFirstAndAResourceUnitStillDoesWhenItFillsTheBar) {
  TimerLevel level;
  if (testing::Test::HasFatalFailure()) return;
  level.Restart(10, 6, 3);
  level.Frames(45);
  ASSERT_EQ(level.heard.back(), "Timeout 45");
  level.heard.clear();
  level.Clock().IncreaseTime(20.0f);  // -1.25 + 20, above the full time
  EXPECT_EQ(level.heard, (std::vector<std::string>{"GoldTimeRestore 45", "ThirtySecondTimeRestore 45",
                                                   "BronzeTimeRestore 45"}));
  EXPECT_EQ(level.Clock().GetRestTime(), 19);  // 18.75
  EXPECT_EQ(level.Clock().GetStars(), 3);

  // A unit of Time is authored at 10 s: from 2 s it would reach 12, is held at the full 10, and the
  // two stars it won back are announced.
  level.world.Game->Manager().ChangeState(GameState::Gameplay);
  level.Restart(10, 6, 3);
  level.Frames(32);
  ASSERT_EQ(level.Clock().GetRestTime(), 2);
  level.heard.clear();
  level.Clock().IncreaseTime(EResourceType::Time);
  EXPECT_EQ(level.heard, (std::vector<std::string>{"GoldTimeRestore 32", "ThirtySecondTimeRestore 32"}));
  EXPECT_EQ(level.Clock().GetRestTime(), 10);
  EXPECT_FLOAT_EQ(level.Clock().GetResourcePriceInTime(EResourceType::Time), 10);
  EXPECT_FLOAT_EQ(level.Clock().GetResourcePriceInTime(EResourceType::Wood), 1) << "no pair: the default time";
  EXPECT_FLOAT_EQ(level.Clock().GetPredictionRestoreTime(EResourceType::Time), 1);
}

TEST(LevelWorldTimer, TheFiguresRoundHalvesToEvenAndTheFirstThreeLevelsReport9999) {
  struct Case {
    int Level;
    int WithResources35, ToStar35;  // with 122.5 s left: 122.5 + the start stock's 2 Food at 1 s
    int WithResources45, ToStar45;  // with 123.5 s left
  };
  for (Case c : {Case{0, 9999, 9999, 9999, 9999}, Case{2, 9999, 9999, 9999, 9999}, Case{3, 124, 2, 126, 4}}) {
    SCOPED_TRACE(c.Level);
    TimerLevel level;
    if (testing::Test::HasFatalFailure()) return;
    level.Restart(200, 120, 30, c.Level);
    auto& clock = level.Clock();
    clock.SetTimeToZero();
    EXPECT_EQ(clock.GetRestTime(), 1);
    EXPECT_EQ(clock.GetPlayTime(), 1);
    clock.IncreaseTime(121.5f);
    EXPECT_EQ(clock.GetRestTime(), 122);
    EXPECT_EQ(clock.GetRestTimeWithResources(), c.WithResources35);
    EXPECT_EQ(clock.GetRestTimeToStar(), c.ToStar35);
    clock.IncreaseTime(1.0f);
    EXPECT_EQ(clock.GetRestTime(), 124);
    EXPECT_EQ(clock.GetRestTimeWithResources(), c.WithResources45);
    EXPECT_EQ(clock.GetRestTimeToStar(), c.ToStar45);
    clock.IncreaseTime(-124.0f);
    EXPECT_EQ(clock.GetRestTime(), 0) << "below 0";
    if (c.Level >= 3) {
      EXPECT_EQ(clock.GetRestTimeWithResources(), 2) << "the stock alone";
      EXPECT_EQ(clock.GetRestTimeToStar(), -120);
    }
  }
}

TEST(LevelWorldTimer, TheTimeoutPlaysTheEndTimeClipAndNoWarningPlaysBefore) {
  TimerLevel level;
  if (testing::Test::HasFatalFailure()) return;
  auto playing = [&](const std::string& clip) {
    for (const auto& source : level.world.Game->audio->Sources())
      if (source.ClipName == "assets/audio/content/other/" + clip + ".wav") return true;
    return false;
  };
  level.Restart(4, 3, 2);
  // 4 s down to -1.25 in 21 frames, past both thresholds.
  for (int i = 1; i <= 20; ++i) {
    level.Frames(1);
    EXPECT_FALSE(playing("red_time")) << "frame " << i;
    EXPECT_FALSE(playing("end_time")) << "frame " << i;
  }
  level.Frames(1);
  ASSERT_FALSE(level.heard.empty());
  ASSERT_EQ(level.heard.back(), "Timeout 21");
  EXPECT_TRUE(playing("end_time"));
}

TEST(LevelWorldTimer, ExtraTimeInGameOverFlowsInOverAHundredFramesAtTheBarAndTheLevelCanBeLostAgain) {
  TimerLevel level;
  if (testing::Test::HasFatalFailure()) return;
  auto& fail = level.world.Game->Windows().GetWindow<Game::UI::Windows::FailWindow::FailWindow>();
  level.Restart(10, 6, 3);
  level.Frames(45);
  ASSERT_EQ(level.world.State(), GameState::GameOver);
  ASSERT_EQ(fail.ShowCount(), 1);
  level.heard.clear();

  // 30 s bought: 0.3 s a frame, the first in the frame of the signal.
  level.world.InLevel<DI::SignalBus>().Fire(TS::IncreaseLevelTimeSignal{30});
  ASSERT_EQ(level.effects.Plays.size(), 1u);
  auto& played = level.effects.Plays[0];
  EXPECT_EQ(played.Effect->Root.Name, "TimeIncreaseEffect");
  EXPECT_EQ(played.Position, (Engine::Vec3{1, 4 - 0.35f, 0}));
  EXPECT_LT(played.Timeout, 0) << "no timeout: it plays until stopped";
  level.timeBar.Position = {2, 5, 0};  // the bar's mark moves; the effect follows
  level.Frames(99);
  EXPECT_EQ(level.Clock().GetRestTime(), 29);  // -1.25 + 30 = 28.75
  // Step n comes in frame 45 + n - 1 and leaves -1.25 + 0.3 n.
  EXPECT_EQ(level.heard, (std::vector<std::string>{"BronzeTimeRestore 45", "ThirtySecondTimeRestore 59",
                                                   "GoldTimeRestore 69"}));
  EXPECT_EQ(level.world.State(), GameState::GameOver) << "until the frame after the last step";
  EXPECT_FALSE(played.Playable->Stopped);
  ASSERT_EQ(played.Playable->Positions.size(), 100u);
  EXPECT_EQ(played.Playable->Positions.back(), (Engine::Vec3{2, 5 - 0.35f, 0}));
  level.Frames(1);
  EXPECT_TRUE(played.Playable->Stopped);
  EXPECT_EQ(level.world.State(), GameState::Gameplay);

  // The clock runs again and the level times out once more.
  level.heard.clear();
  level.Frames(4 * 40);
  EXPECT_EQ(level.world.State(), GameState::GameOver);
  EXPECT_EQ(level.heard.back().rfind("Timeout", 0), 0u);
  EXPECT_EQ(fail.ShowCount(), 2);
}

TEST(LevelWorldTimer, TheDeveloperLoseLeavesOneSecondAndClosesThePauseWindow) {
  using Game::Helpers::DevModeManager::Signals::DevModeCommandSignal;
  TimerLevel level;
  if (testing::Test::HasFatalFailure()) return;
  auto& pause = level.world.Game->Windows().Show<Game::UI::Windows::PauseWindow::PauseWindow>();
  level.world.Bus().Fire(DevModeCommandSignal{DevModeCommandSignal::ECommand::Bonuses});
  EXPECT_TRUE(pause.IsShowing()) << "another command";
  level.world.Bus().Fire(DevModeCommandSignal{DevModeCommandSignal::ECommand::Lost});
  EXPECT_TRUE(level.world.Game->Windows().GetOpenedWindows().empty()) << "it fades out from here";
  EXPECT_FALSE(level.world.Game->Pause().IsPaused()) << "the last window closed during play";
  EXPECT_EQ(level.Clock().GetRestTime(), 1);
  EXPECT_EQ(level.Clock().GetPlayTime(), 1);
  level.heard.clear();
  level.Frames(9);  // 1 s down to -1.25
  EXPECT_EQ(level.heard, (std::vector<std::string>{"ThirtySecondTimeout 1", "GoldTimeout 1", "Timeout 9"}));
  EXPECT_EQ(level.world.State(), GameState::GameOver);
}

TEST(LevelWorldTimer, VictoryAndGameOverReportTheLevelToAnalytics) {
  using Game::Managers::LevelSettingsManager::ELevelType;
  for (auto type : {ELevelType::Current, ELevelType::Previous}) {
    SCOPED_TRACE(static_cast<int>(type));
    TimerLevel level;
    if (testing::Test::HasFatalFailure()) return;
    level.world.Profile().SetTypeLevel(type);
    level.Restart(100, 60, 30);
    level.Frames(4 * 45);  // 55 s left: the gold star is gone
    level.world.Game->Manager().ChangeState(GameState::Victory);
    level.world.Game->Manager().ChangeState(GameState::Gameplay);
    level.Restart(100, 60, 30);
    level.world.Game->Manager().ChangeState(GameState::GameOver);
    // Level 0 is reported as 1, a replayed previous level as stored; the figures with the stock and
    // to the star are 9999 below level 3.
    if (type == ELevelType::Current)
      EXPECT_EQ(level.analytics.Calls, (std::vector<std::string>{"LevelWon 1 2 55 9999 9999", "LevelLosed 1 0"}));
    else
      EXPECT_EQ(level.analytics.Calls,
                (std::vector<std::string>{"PreviousLevelWon 0 0 55 9999 9999", "PreviousLevelLosed 0 0"}));
  }
}

}  // namespace
