// Level 0's time display over the real level timer.
#include <gtest/gtest.h>

#include "frame/GameManager/GamePauseManager.h"
#include "hud/UITimeDisplay/UIClock.h"
#include "hud/UITimeDisplay/UITimeParts.h"
#include "kernel/GameManager/Signals/GamePauseChangedSignal.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/RectTransform.h"
#include "rules/LevelSettingsManager/LevelSettingsManager.h"
#include "rules/LevelSettingsManager/Signals/LevelSettingsInitializedSignal.h"
#include "rules/TimeManager/Signals/BronzeTimeRestoreSignal.h"
#include "rules/TimeManager/Signals/GoldTimeoutSignal.h"
#include "rules/TimeManager/Signals/ThirtySecondTimeRestoreSignal.h"
#include "rules/TimeManager/Signals/ThirtySecondTimeoutSignal.h"
#include "rules/TimeManager/Signals/TimeoutSignal.h"
#include "rules/TimeManager/TimeManager.h"
#include "tests/hud/HudWorld.h"

namespace {

using Game::UI::UITimer;
namespace TS = Game::Managers::TimeManager::Signals;

// Checks the time bar, its arrow, star markers, clock and hidden text against the running level
// timer of level 0. Some tests let the timer run by stepping frames and compare the display with
// what the timer reports; others fire the timer's signals by hand to reach a state without waiting
// for it. The level's timer signals go to the level's own bus, while pause and settings news goes
// to the outer one, so a test has to pick the right bus.
float AnchoredX(Engine::GameObject& object) { return object.Get<UI::RectTransform>()->AnchoredPosition().x; }

TEST(HudTimeDisplay, TheBarEmptiesWithTheTimerAndTheMarkersStandAtTheStarThresholds) {
  HudTest::HudWorld hud;
  if (!hud.Play(0)) return;
  auto& timer = hud.In<Game::Managers::TimeManager::TimeManager>();
  auto& bar = hud.In<Game::UI::UITimeProgressBar>();
  const float width = bar.GetRectTransform()->GetRect().width;
  // With a width of zero every expected position below would be zero too, and the comparisons
  // would pass without proving anything.
  ASSERT_GT(width, 0);
  ASSERT_TRUE(hud.Time().IsInitialized());
  // The bar empties towards the left, so a threshold at a share of the elapsed time is mirrored:
  // one at 0.25 stands at three quarters of the width.
  EXPECT_NEAR(AnchoredX(hud.Node("VerticalScalarCanvas/Safe/TimeDisplay/GoldStar")),
              (1 - timer.GetGoldRelativePosition()) * width, 1e-3f);
  EXPECT_NEAR(AnchoredX(hud.Node("VerticalScalarCanvas/Safe/TimeDisplay/SilverStar")),
              (1 - timer.GetSilverRelativePosition()) * width, 1e-3f);
  EXPECT_TRUE(hud.Node("VerticalScalarCanvas/Safe/TimeDisplay/GoldStar/Enable").ActiveSelf());
  EXPECT_FALSE(hud.Node("VerticalScalarCanvas/Safe/TimeDisplay/BronzeStar").ActiveSelf());

  hud.Step(90);  // three seconds of play
  const float p = timer.GetProgress();
  EXPECT_GT(p, 0);
  EXPECT_NEAR(bar.GetImage()->FillAmount(), 1 - p, 1e-4f);
  // The arrow follows the end of the fill, but its x is counted from the bar's middle, hence the
  // half width taken off. With a width of 400 and p at 0.25 it stands at 300 - 200 = 100.
  EXPECT_NEAR(AnchoredX(hud.Node("VerticalScalarCanvas/Safe/TimeDisplay/Arrow")), (1 - p) * width - width / 2, 1e-3f);
  EXPECT_EQ(hud.In<UITimer>().Shown(), UITimer::Format(timer.GetRestTime()));
  // The minutes:seconds text is never seen.
  EXPECT_FALSE(hud.Node("VerticalScalarCanvas/Safe/TimeDisplay/Timer").ActiveSelf());
  // As the rules' time flights see it.
  auto& display = hud.In<Game::UI::IUITimeDisplay>();
  EXPECT_EQ(display.GetProgressBarPosition(), hud.Node("VerticalScalarCanvas/Safe/TimeDisplay/Arrow").Position());
}

TEST(HudTimeDisplay, TheTimerTextReadsMinutesAndTwoDigitSecondsAndHoldsWhilePaused) {
  struct Case {
    // Seconds are padded to two digits and minutes are not: 125 is 2 minutes and 5 seconds, so
    // "2:05". Minutes may themselves grow to two digits, as 600 shows.
    int Time;
    const char* Text;
  } cases[] = {{125, "2:05"}, {59, "0:59"}, {600, "10:00"}, {9, "0:09"}, {0, "0:00"}};
  for (const auto& c : cases) EXPECT_EQ(UITimer::Format(c.Time), c.Text) << c.Time;

  HudTest::HudWorld hud;
  if (!hud.Play(0)) return;
  auto& text = hud.In<UITimer>();
  auto& pause = hud.Level.App<Game::Managers::GameManager::GamePauseManager>();
  pause.SetGamePaused(true);
  // A time set during a pause is dropped, not kept for later, which is why the same call is made
  // again once the game runs.
  text.SetTime(77);
  EXPECT_NE(text.Shown(), "1:17");
  pause.SetGamePaused(false);
  text.SetTime(77);
  EXPECT_EQ(text.Shown(), "1:17");
}

TEST(HudTimeDisplay, FlightsLandSideBySideRightOfTheArrowAndGiveTheirRoomBack) {
  HudTest::HudWorld hud;
  if (!hud.Play(0)) return;
  auto& display = hud.In<Game::UI::IUITimeDisplay>();
  auto& timer = hud.In<Game::Managers::TimeManager::TimeManager>();
  const auto food = Game::Entities::Enums::EResourceType::Food;
  const float share = timer.GetPredictionRestoreTime(food);
  const Engine::Vec3 arrow = display.GetProgressBarPosition();
  // Each call both answers a landing place and reserves room for it. The first flight gets the
  // arrow's own position and the second stands one share further right, although the arguments are
  // the same.
  const Engine::Vec3 first = display.GetPredictionProgressBarPosition(food);
  const Engine::Vec3 second = display.GetPredictionProgressBarPosition(food);
  EXPECT_EQ(first, arrow);
  EXPECT_NEAR(second.x - arrow.x, share, 1e-5f);
  // One call for each place asked for above; with fewer, part of the reserved room would remain
  // and the sum would not return to zero.
  display.IncreasePredictionProgressBarPosition(food);
  display.IncreasePredictionProgressBarPosition(food);
  EXPECT_NEAR(hud.Time().DeltaTime(), 0, 1e-6f);
}

TEST(HudTimeDisplay, MarkersTurnDullAndBrightWithTheTimerSignals) {
  HudTest::HudWorld hud;
  if (!hud.Play(0)) return;
  auto& bus = hud.Level.Level().Resolve<DI::SignalBus>();
  auto& gold = hud.Node("VerticalScalarCanvas/Safe/TimeDisplay/GoldStar");
  bus.Fire(TS::GoldTimeoutSignal{});
  EXPECT_TRUE(gold.Find("Enable")->ActiveSelf()) << "the pulse plays on the bright picture first";
  // Ten frames are enough for the pulse to end and the pictures to swap. The scale must then be
  // back at 1, or the bright picture would return at the wrong size.
  hud.Step(10);
  EXPECT_FALSE(gold.Find("Enable")->ActiveSelf());
  EXPECT_TRUE(gold.Find("Disable")->ActiveSelf());
  EXPECT_EQ(gold.Find("Enable")->LocalScale(), (Engine::Vec3{1, 1, 1}));
  // Hiding differs from losing the star: the dull picture goes as well, so neither of the two is
  // left.
  hud.Time().GoldStarHide();
  EXPECT_FALSE(gold.Find("Enable")->ActiveSelf());
  EXPECT_FALSE(gold.Find("Disable")->ActiveSelf());
}

TEST(HudTimeDisplay, TheClockShakesFromTheSilverLossToItsReturnOrTheTimeoutAndHoldsWhilePaused) {
  HudTest::HudWorld hud;
  if (!hud.Play(0)) return;
  auto* clock = hud.In<Game::UI::UIGameCanvas>().GetGameObject().GetInChildren<Game::UI::UIClock>(true);
  ASSERT_NE(clock, nullptr);
  auto& bus = hud.Level.Level().Resolve<DI::SignalBus>();
  auto& tweens = hud.Level.Game->tweens;
  bus.Fire(TS::ThirtySecondTimeRestoreSignal{});  // stopping before any shake does nothing
  // From here a shake runs, and the steps that follow rely on it still running: the count of
  // tweens, the pause and the timeout each act on this loop.
  bus.Fire(TS::ThirtySecondTimeoutSignal{});
  EXPECT_TRUE(clock->IsShaking());
  hud.Step(5);
  // Counted across a single frame, so that the HUD's other tweens, which come and go, do not count.
  const auto running = tweens->ActiveCount();
  // Time restored after the timeout starts it again: the remembered loop goes first.
  bus.Fire(TS::BronzeTimeRestoreSignal{});
  hud.Step(1);
  EXPECT_EQ(tweens->ActiveCount(), running) << "an endless loop was left running";
  hud.Level.Bus().Fire(Game::Managers::GameManager::Signals::GamePauseChangedSignal{true});
  // Taken after the pause signal, so that the five frames below start from the held angle. The
  // comparison is exact because a held clock must not turn at all.
  const float turn = clock->GetGameObject().LocalRotation().ZDegrees();
  hud.Step(5);
  EXPECT_EQ(clock->GetGameObject().LocalRotation().ZDegrees(), turn);
  hud.Level.Bus().Fire(Game::Managers::GameManager::Signals::GamePauseChangedSignal{false});
  bus.Fire(TS::TimeoutSignal{});
  EXPECT_FALSE(clock->IsShaking());
  // A new shake is started after the timeout ended the first, so that the restore signal is also
  // seen to stop a running one.
  bus.Fire(TS::ThirtySecondTimeoutSignal{});
  bus.Fire(TS::ThirtySecondTimeRestoreSignal{});
  EXPECT_FALSE(clock->IsShaking());
}

TEST(HudTimeDisplay, IsHiddenOnRelaxAndForLevelsWithoutARealTimeLimit) {
  struct Case {
    bool Relax;
    int FullTime;
    bool Shown;
  } cases[] = {{false, 5000, true}, {false, 5001, false}, {true, 180, false}};
  for (const auto& c : cases) {
    // Built anew for every case, since difficulty and full time are changed in place and would
    // leak into the next one.
    HudTest::HudWorld hud;
    if (!hud.Play(0)) return;
    if (c.Relax) hud.Level.Profile().SetGameDifficulty(Game::Managers::GameManager::EGameDifficulty::Relax);
    hud.Level.App<Game::Managers::LevelSettingsManager::LevelSettingsManager>().GetLevelSettings().FullTime = c.FullTime;
    // The display decides when the settings are announced, so both changes have to be made before
    // this signal.
    hud.Level.Bus().Fire(Game::Managers::LevelSettingsManager::Signals::LevelSettingsInitializedSignal{});
    EXPECT_EQ(hud.Node("VerticalScalarCanvas/Safe/TimeDisplay").ActiveSelf(), c.Shown) << c.FullTime << " " << c.Relax;
  }
}

}  // namespace
