/*
 * Pins down how a countdown timer treats overshoot, its count of periods and odd inputs. Tick
 * takes off a time step and returns whether a period ended; a positive count runs out and then
 * every Tick returns true, while a negative count repeats without end. Restart, Append and
 * Progress are checked against the remaining time that GetRest reports.
 */
#include "kernel/Helpers/Timer.h"

#include "platform/core/Time.h"

#include <gtest/gtest.h>

using Game::Helpers::Timer;

TEST(Timer, OvershootLengthensTheNextPeriodAndAFinishedTimerStaysFired) {
  Timer timer(1.0f, 1);
  EXPECT_FALSE(timer.Tick(0.9f));
  EXPECT_NEAR(timer.GetRest(), 0.1f, 1e-6);
  // 0.1 s was left, so 0.3 overshoots by 0.2, and that excess is added to the new period: 1.0 +
  // 0.2 = 1.2.
  EXPECT_TRUE(timer.Tick(0.3f));
  EXPECT_NEAR(timer.GetRest(), 1.2f, 1e-6);
  // Finished: every later tick fires and the remaining time is left alone.
  for (float dt : {0.0f, 0.5f, 5.0f, -1.0f}) {
    EXPECT_TRUE(timer.Tick(dt));
    EXPECT_NEAR(timer.GetRest(), 1.2f, 1e-6);
  }
}

TEST(Timer, CountsDownItsPeriodsThenRestartsWithTheOriginalCount) {
  Timer timer(1.0f, 2);
  EXPECT_TRUE(timer.Tick(1.0f));
  EXPECT_FALSE(timer.Tick(0.5f));
  EXPECT_TRUE(timer.Tick(0.5f));
  EXPECT_TRUE(timer.Tick(0.1f));  // finished
  EXPECT_NEAR(timer.GetRest(), 1.0f, 1e-6);

  // Restart sets a new period length but brings back the count of 2 given at construction.
  timer.Restart(2.0f);
  EXPECT_FLOAT_EQ(timer.GetRest(), 2.0f);
  EXPECT_FALSE(timer.Tick(1.0f));
  EXPECT_TRUE(timer.Tick(1.0f));
  EXPECT_FALSE(timer.Tick(1.0f));  // the second of two periods again
}

TEST(Timer, NegativeCountFiresAtTheEndOfEveryPeriodForEver) {
  Timer timer(0.5f, -1);
  for (int period = 0; period < 50; ++period) {
    EXPECT_FALSE(timer.Tick(0.25f)) << period;
    EXPECT_TRUE(timer.Tick(0.25f)) << period;
  }
  timer.Restart(1.0f);
  for (int period = 0; period < 5; ++period) {
    EXPECT_FALSE(timer.Tick(0.5f));
    EXPECT_TRUE(timer.Tick(0.5f));
  }
}

TEST(Timer, NegativeDeltaMeansThisFramesTimeAndZeroDoesNotAdvance) {
  Engine::FrameTime time;
  time.BeginFrame(0.25, 0.25);
  Timer timer(1.0f, 1, &time);
  EXPECT_FALSE(timer.Tick(0.0f));
  EXPECT_FLOAT_EQ(timer.GetRest(), 1.0f);
  // The -1 is only a marker: the frame's 0.25 is taken off, leaving 0.75.
  EXPECT_FALSE(timer.Tick(-1.0f));
  EXPECT_FLOAT_EQ(timer.GetRest(), 0.75f);

  // Without a time source a negative delta counts as nothing.
  Timer alone(1.0f, 1);
  EXPECT_FALSE(alone.Tick(-1.0f));
  EXPECT_FLOAT_EQ(alone.GetRest(), 1.0f);
}

TEST(Timer, ZeroPeriodFiresOnTheFirstTick) {
  Timer timer(0.0f, 1);
  EXPECT_TRUE(timer.Tick(0.0f));
  EXPECT_TRUE(timer.Tick(0.0f));
  // No division by a zero period.
  EXPECT_FLOAT_EQ(timer.Progress(), 1.0f);
}

TEST(Timer, ProgressAndAppend) {
  Timer timer(2.0f, 1);
  EXPECT_FLOAT_EQ(timer.Progress(), 0.0f);
  timer.Tick(0.5f);
  EXPECT_FLOAT_EQ(timer.Progress(), 0.25f);
  // 1.5 - 1.0 leaves 0.5, so progress is 1 - 0.5 / 2 = 0.75; a negative amount puts the end
  // further off again.
  timer.Append(1.0f);  // brings the end nearer
  EXPECT_FLOAT_EQ(timer.GetRest(), 0.5f);
  EXPECT_FLOAT_EQ(timer.Progress(), 0.75f);
  timer.Append(-0.5f);
  EXPECT_FLOAT_EQ(timer.GetRest(), 1.0f);
  EXPECT_TRUE(timer.Tick(1.0f));
}
