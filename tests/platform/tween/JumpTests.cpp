/*
 * Steps a tween that carries an object to an end point while adding hops to its height, and
 * compares the position at chosen frames. Frame lengths divide the duration, so that steps land on
 * peaks, landings or other points that are easy to work out. The first step only reads the start,
 * so the movement seen after n steps is that of n - 1 frames. Other cases stop a jump in different
 * ways or run it on a child of a scaled parent.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Jump.h"
#include "tests/platform/tween/TweenFixture.h"

namespace {

using Jumper = TweenFixture;

}  // namespace

TEST(Jumps, PeakAtTheMiddleOfEachHopLandBetweenThemAndEndExactlyOnTheEnd) {
  struct Case {
    int Count;
    float Height;
    float Duration;
  };
  // One hop of 1 over 0.5 s (the star), two low ones (the arrow), four small ones.
  const Case cases[] = {{1, 1, 0.5f}, {2, 0.3f, 1.2f}, {4, 0.05f, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Count << " hops of " << c.Height << " in " << c.Duration << " s");
    Jumper f;
    f.Tweens.SetDefaultEase(Tween::Ease::Linear);
    // Every frame lands on a peak or between two hops.
    const double frame = c.Duration / (2.0 * c.Count);
    f.Clock->SetFrameDelta(frame);
    const Engine::Vec3 start{1, 2, -5};
    const Engine::Vec3 end{3, 1, -1};
    auto& thing = f.Thing(start);
    int completed = 0;
    auto jump = Tween::JumpPosition(f.Tweens, thing, end, c.Height, c.Count, c.Duration);
    jump.OnComplete([&] { ++completed; });
    f.Step();  // reads the start
    // The last frame is left out, because the landing is checked for exact equality below.
    for (int i = 1; i < 2 * c.Count; ++i) {
      f.Step();
      SCOPED_TRACE(i);
      EXPECT_TRUE(jump.IsPlaying());
      const float k = static_cast<float>(i) / static_cast<float>(2 * c.Count);
      const float above = i % 2 == 1 ? c.Height : 0;
      // Two hops at i = 1 give k = 0.25 and a peak of 0.3, so the position is (1.5, 2.05, -4).
      ExpectNear(thing.Position(), {1 + 2 * k, 2 - k + above, -5 + 4 * k});
    }
    f.Step();
    EXPECT_EQ(thing.Position(), end);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(jump.IsPlaying());
    EXPECT_FALSE(jump.IsActive());
  }
}

TEST(Jumps, TheEaseShapesTheMoveButTheHopsKeepToTheClock) {
  Jumper f;
  f.Clock->SetFrameDelta(0.25);
  auto& thing = f.Thing({0, 0, 0});
  // The default ease (OutQuad): a quarter of the time is 7/16 of the way.
  Tween::JumpPosition(f.Tweens, thing, {4, 0, 0}, 0.5f, 2, 1);
  f.Step(2);
  // OutQuad gives 1 - 0.75² = 0.4375 along x, while y is at the full 0.5, because a quarter of the
  // time is the middle of the first of two hops.
  ExpectNear(thing.Position(), {4 * 0.4375f, 0.5f, 0});
  f.Step();
  ExpectNear(thing.Position(), {4 * 0.75f, 0, 0});
}

TEST(Jumps, KillStopsWhereItStandsCompleteLandsAndOnlyCompletingWithCallbacksCallsBack) {
  enum class Stop { Kill, CompleteSilently, CompleteWithCallbacks, KillTarget };
  struct Case {
    Stop How;
    bool Lands;
    int Completions;
  };
  const Case cases[] = {{Stop::Kill, false, 0},
                        {Stop::CompleteSilently, true, 0},
                        {Stop::CompleteWithCallbacks, true, 1},
                        {Stop::KillTarget, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.How));
    Jumper f;
    f.Tweens.SetDefaultEase(Tween::Ease::Linear);
    f.Clock->SetFrameDelta(0.125);
    auto& thing = f.Thing({0, 0, 0});
    int completed = 0;
    int killed = 0;
    auto jump = Tween::JumpPosition(f.Tweens, thing, {2, 0, 0}, 1, 1, 0.5f);
    jump.OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
    f.Step(2);
    EXPECT_TRUE(f.Tweens.IsTweening(thing));
    const Engine::Vec3 midway = thing.Position();
    // One frame of movement is a quarter of the duration: x is 2 × 0.25, and the hop is a
    // parabola, 4 × 0.25 × 0.75 = 0.75 of its height.
    ExpectNear(midway, {0.5f, 0.75f, 0});
    switch (c.How) {
      case Stop::Kill: jump.Kill(); break;
      case Stop::CompleteSilently: jump.Complete(false); break;
      case Stop::CompleteWithCallbacks: jump.Complete(true); break;
      case Stop::KillTarget: EXPECT_EQ(f.Tweens.Kill(thing), 1); break;
    }
    const Engine::Vec3 expected = c.Lands ? Engine::Vec3{2, 0, 0} : midway;
    EXPECT_FALSE(jump.IsPlaying());
    EXPECT_EQ(thing.Position(), expected);
    // Four more frames would carry a jump that was still running past its end.
    f.Step(4);
    EXPECT_EQ(thing.Position(), expected);
    EXPECT_EQ(completed, c.Completions);
    // Completing with callbacks reports the kill as well as the completion; completing silently
    // reports neither.
    EXPECT_EQ(killed, c.How == Stop::CompleteSilently ? 0 : 1);
  }
}

TEST(Jumps, AJumpInPlaceOnAChildMovesItsWorldPositionAndNoHopCountStillHopsOnce) {
  Jumper f;
  f.Tweens.SetDefaultEase(Tween::Ease::Linear);
  f.Clock->SetFrameDelta(0.15);
  auto& parent = f.Thing({10, 0, 0});
  parent.SetLocalScale({2, 2, 2});
  auto& child = f.World().Create("icon", &parent);
  child.SetLocalPosition({1, 1, 0});
  Tween::JumpPosition(f.Tweens, child, child.Position(), 0.5f, 0, 0.3f);
  f.Step(2);
  // The child starts at world (12, 2, 0), and its target is that same point, so only the hop
  // shows. The parent's scale of 2 turns the 0.5 of world height into 0.25 of local height.
  ExpectNear(child.Position(), {12, 2.5f, 0});
  ExpectNear(child.LocalPosition(), {1, 1.25f, 0});
  f.Step();
  ExpectNear(child.LocalPosition(), {1, 1, 0});
}
