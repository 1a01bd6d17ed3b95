#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Path.h"
#include "tests/platform/tween/TweenFixture.h"

namespace {

using Flyer = TweenFixture;

}  // namespace

TEST(Paths, ATwoPointPathIsAStraightLineCrossedEvenlyOrByTheDefaultEase) {
  struct Case {
    bool Linear;
    float ShareAtHalfTime;
  };
  // No ease named: the system's default (OutQuad) shapes the flight.
  const Case cases[] = {{true, 0.5f}, {false, 0.75f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Linear);
    Flyer f;
    f.Clock->SetFrameDelta(0.125);
    const Engine::Vec3 from{1, 1, 0};
    const Engine::Vec3 to{5, -1, 2};
    auto& star = f.Thing(from);
    int completed = 0;
    auto flight = Tween::PathPosition(f.Tweens, star, {to}, 0.5f);
    if (c.Linear) flight.SetEase(Tween::Ease::Linear);
    flight.OnComplete([&] { ++completed; });
    f.Step(3);
    ExpectNear(star.Position(), from + (to - from) * c.ShareAtHalfTime);
    f.Step(2);
    EXPECT_EQ(star.Position(), to);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(flight.IsActive());
  }
}

TEST(Paths, ACurvePassesThroughItsPointsInFull3DAndEndsOnTheLast) {
  Flyer f;
  f.Clock->SetFrameDelta(0.125);
  // Symmetric about x = 1: halfway along its length is the middle point.
  auto& icon = f.Thing({0, 0, 0});
  auto flight = Tween::PathPosition(f.Tweens, icon, {{1, 1, 1}, {2, 0, 0}}, 1).SetEase(Tween::Ease::Linear);
  std::vector<Engine::Vec3> seen;
  f.Step();
  while (flight.IsActive()) {
    f.Step();
    seen.push_back(icon.Position());
  }
  ASSERT_EQ(seen.size(), 8u);
  ExpectNear(seen[3], {1, 1, 1}, 1e-4f);
  EXPECT_EQ(seen.back(), (Engine::Vec3{2, 0, 0}));
  // A curve, not two straight legs: a quarter of the way it is above the chord to the middle point.
  EXPECT_GT(seen[1].y, seen[1].x + 1e-3f);
  EXPECT_NEAR(seen[1].y, seen[1].z, 1e-5f);
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    ExpectNear(seen[i], {2 - seen[6 - i].x, seen[6 - i].y, seen[6 - i].z}, 1e-4f);
  }
}

TEST(Paths, SpeedIsEvenAlongTheLengthHoweverUnevenTheSegments) {
  Flyer f;
  f.Clock->SetFrameDelta(0.01);
  auto& icon = f.Thing({0, 0, 0});
  // A short first leg and a long second one.
  auto flight = Tween::PathPosition(f.Tweens, icon, {{1, 0.5f, 0}, {2, 8, 3}}, 1).SetEase(Tween::Ease::Linear);
  f.Step();
  Engine::Vec3 last = icon.Position();
  std::vector<float> steps;
  while (flight.IsActive()) {
    f.Step();
    steps.push_back((icon.Position() - last).Length());
    last = icon.Position();
  }
  ASSERT_EQ(steps.size(), 100u);
  auto [shortest, longest] = std::minmax_element(steps.begin(), steps.end());
  EXPECT_GT(*shortest, 0);
  // Even to within what ten samples a segment can measure; timed per segment instead, the steps on
  // the long leg would be about seven times those on the short one.
  EXPECT_LT(*longest / *shortest, 1.5f);
}

TEST(Paths, ThePathStartsWhereTheValueStandsWhenItIsReachedAndKillLeavesItThere) {
  Flyer f;
  f.Clock->SetFrameDelta(0.25);
  auto& meteor = f.Thing({3, 0, 0});
  int completed = 0;
  auto sequence = f.Tweens.CreateSequence();
  // Up out of sight at once, then down onto its landing point.
  sequence.Append(Tween::ToVec3(f.Tweens, meteor, &Engine::GameObject::Position, &Engine::GameObject::SetPosition,
                                Engine::Vec3{3, 15, 0}, 0));
  sequence.Append(Tween::PathPosition(f.Tweens, meteor, {{3, 0, 0}}, 1).SetEase(Tween::Ease::Linear));
  sequence.OnComplete([&] { ++completed; });
  f.Step();
  EXPECT_EQ(meteor.Position(), (Engine::Vec3{3, 15, 0}));
  f.Step(2);
  ExpectNear(meteor.Position(), {3, 7.5f, 0});
  sequence.Kill();
  f.Step(4);
  ExpectNear(meteor.Position(), {3, 7.5f, 0});
  EXPECT_EQ(completed, 0);
}

TEST(Paths, NoPointsHoldsTheValueForTheDuration) {
  Flyer f;
  auto& icon = f.Thing({1, 2, 3});
  int completed = 0;
  Tween::PathPosition(f.Tweens, icon, {}, 0.3f).OnComplete([&] { ++completed; });
  f.Step(3);
  EXPECT_EQ(icon.Position(), (Engine::Vec3{1, 2, 3}));
  EXPECT_EQ(completed, 0);
  f.Step();
  EXPECT_EQ(completed, 1);
}

TEST(LinearPaths, RunStraightThroughTheirCornersInTheParentsSpaceAtAnEvenSpeed) {
  Flyer f;
  f.Clock->SetFrameDelta(0.25);
  auto& parent = f.Thing({10, 0, 0});
  auto& child = f.World().Create("collectable");
  child.SetParent(&parent, false);
  child.SetLocalPosition({1, 0, 0});
  // An L: one unit up, then two units right; a curve would bulge past the corner.
  int completed = 0;
  Tween::PathLocalPosition(f.Tweens, child, {{1, 1, 0}, {3, 1, 0}}, 0.75f, Tween::PathType::Linear)
      .SetEase(Tween::Ease::Linear)
      .OnComplete([&] { ++completed; });
  f.Step(2);
  ExpectNear(child.LocalPosition(), {1, 1, 0});
  ExpectNear(child.Position(), {11, 1, 0});
  f.Step();
  ExpectNear(child.LocalPosition(), {2, 1, 0});
  f.Step();
  EXPECT_EQ(child.LocalPosition(), (Engine::Vec3{3, 1, 0}));
  EXPECT_EQ(completed, 1);

  // The same points as a curve do not pass the middle of the second leg on the line.
  child.SetLocalPosition({1, 0, 0});
  Tween::PathLocalPosition(f.Tweens, child, {{1, 1, 0}, {3, 1, 0}}, 0.75f).SetEase(Tween::Ease::Linear);
  f.Step(2);
  f.Step();
  EXPECT_GT(std::fabs(child.LocalPosition().y - 1), 1e-3f);
}
