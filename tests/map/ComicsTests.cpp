// A comics panel over the booted game's engine: its animation stretched to its sound, hidden until
// played, and the end rule (the sound stops or the animation is 95 % through).
#include <gtest/gtest.h>

#include <optional>

#include "tests/map/ComicsKit.h"

using ComicsTest::Comics;
using ComicsTest::ComicsWorld;

TEST(Comics, StretchesItsAnimationToItsSoundAndKeepsTheAuthoredSpeedWithoutALengthToStretchTo) {
  struct Case {
    const char* Why;
    float Animation;
    std::optional<float> Sound;
    // The expected speed is animation length over sound length, 4 / 2 = 2 or 1.5 / 6 = 0.25, when
    // both lengths are above zero.
    float Speed;
  };
  const Case cases[] = {
      {"a 4 s animation over a 2 s sound runs twice as fast", 4, 2.0f, 2.0f},
      {"a 1.5 s animation over a 6 s sound runs at a quarter", 1.5f, 6.0f, 0.25f},
      {"a sound of no length: the authored speed", 4, 0.0f, 1.5f},
      {"no clip at all: the authored speed", 4, std::nullopt, 1.5f},
      {"an animation of no length: the authored speed", 0, 2.0f, 1.5f},
  };
  ComicsWorld w;
  if (!w.Ready()) return;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Why);
    Comics& panel = w.MakePanel({.AnimationSeconds = c.Animation, .SoundSeconds = c.Sound});
    // The authored speed, set before Construct. It differs from both stretched results, so a kept
    // speed and a computed one cannot be confused.
    panel._animator->SetSpeed(1.5f);
    panel.Construct();
    EXPECT_FLOAT_EQ(panel._animator->Speed(), c.Speed);
    // The panel and its picture are hidden each by its own flag, so both are checked.
    EXPECT_FALSE(panel.GetGameObject().ActiveSelf());
    EXPECT_FALSE(panel._animator->GetGameObject().ActiveSelf());
    // Once only: a second call, as the panel's own injection after the screen's, changes nothing.
    panel._animator->SetSpeed(3);
    // Stretching again would replace the 3 with the computed speed.
    panel.Construct();
    EXPECT_FLOAT_EQ(panel._animator->Speed(), 3);
  }
}

TEST(Comics, PlaysUntilItsSoundEndsOrItsAnimationIsNinetyFivePercentThroughAndStopHidesIt) {
  struct Case {
    const char* Why;
    float Animation;
    float Sound;
    float SpeedAfter;  // set after construction, as if authored otherwise; 0 keeps the stretched one
    // The sooner of two times, for a 2 s animation and a 4 s sound. Stretched to speed 0.5 it
    // lasts 4 s, 95 % of which is 3.8; at speed 2 it is 0.95 of 1 s; at 0.25 it would need 7.6 s,
    // so the sound ends first at 4.
    double EndsAfter;  // seconds
  };
  const Case cases[] = {
      {"stretched: the animation reaches 95 % just before the sound ends", 2, 4, 0, 3.8},
      {"a fast animation ends the panel while its sound still plays", 2, 4, 2, 0.95},
      {"a slow animation: the sound ending ends the panel", 2, 4, 0.25, 4},
  };
  ComicsWorld w;
  if (!w.Ready()) return;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Why);
    Comics& panel = w.MakePanel({.AnimationSeconds = c.Animation, .SoundSeconds = c.Sound});
    panel.Construct();
    // Has to follow Construct, which would otherwise overwrite it with the stretched 0.5.
    if (c.SpeedAfter > 0) panel._animator->SetSpeed(c.SpeedAfter);
    EXPECT_FALSE(panel.IsPlaying()) << "hidden and silent before it is played";
    panel.Play();
    EXPECT_TRUE(panel.GetGameObject().ActiveSelf());
    EXPECT_TRUE(panel._animator->GetGameObject().ActiveSelf());
    EXPECT_TRUE(panel._audio->IsPlaying());
    double played = 0;
    while (panel.IsPlaying() && played < 10) {
      w.World->Step();
      played += ComicsWorld::Frame;
    }
    // Two and a half frames are about 0.08 s, narrow enough to tell an end at 3.8 s from one at 4
    // s.
    EXPECT_NEAR(played, c.EndsAfter, 2.5 * ComicsWorld::Frame);
    // In the first two cases the sound is still running here, so its silence below is the work of
    // Stop.
    panel.Stop();
    EXPECT_FALSE(panel.GetGameObject().ActiveSelf());
    EXPECT_FALSE(panel._animator->GetGameObject().ActiveSelf());
    EXPECT_FALSE(panel._audio->IsPlaying());
  }
  // Without a clip the sound never plays: the panel is over as soon as it starts.
  Comics& silent = w.MakePanel({.AnimationSeconds = 2, .SoundSeconds = std::nullopt});
  silent.Construct();
  silent.Play();
  // Both conditions must hold for a panel to play on; here the animation is at its start, but no
  // sound is playing.
  EXPECT_FALSE(silent.IsPlaying());
}

TEST(Comics, APanelWithoutItsAnimatorOrItsSoundSourceIsReportedAndEndsAtOnce) {
  ComicsWorld w;
  if (!w.Ready()) return;
  struct Case {
    const char* Why;
    bool DropAnimator;
    // Completes the expected log message, so it must match the wording used there.
    const char* Missing;
  };
  const Case cases[] = {{"no animator", true, "animator"}, {"no sound source", false, "sound source"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Why);
    Comics& panel = w.MakePanel({.AnimationSeconds = 2, .SoundSeconds = 2.0f});
    // Only the handle is emptied, before Construct looks at it; the component itself stays on its
    // object.
    if (c.DropAnimator) panel._animator = {};
    else panel._audio = {};
    // Keeps messages from earlier work, such as the previous case, from satisfying the check
    // below.
    w.World->Log->Clear();
    panel.Construct();
    EXPECT_TRUE(w.World->Log->Contains(Engine::LogLevel::Error,
                                       std::string("Comics panel Panel has no ") + c.Missing + ": it ends at once"));
    EXPECT_FALSE(panel.GetGameObject().ActiveSelf());
    panel.Play();
    EXPECT_FALSE(panel.IsPlaying());
    // Has no expectation after it: the point is that Stop returns normally with a handle empty.
    panel.Stop();
  }
}
