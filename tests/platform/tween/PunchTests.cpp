/*
 * Steps punches on an object's local scale, position and rotation and checks them turn by turn. A
 * punch swings out by its strength, back past the start by a share that the elasticity sets, and
 * on in shrinking swings until it rests on the start. Several tests choose a frame as long as one
 * leg of the swing, so that each step lands on a turn, while another uses very short frames and
 * counts the turns. As the first step only reads the start, movement shows from the second step
 * on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/tween/Punch.h"
#include "tests/platform/tween/TweenFixture.h"

namespace {

struct Puncher : TweenFixture {
  Engine::GameObject& Scaled(Engine::Vec3 scale) {
    auto& object = World().Create("punched");
    object.SetLocalScale(scale);
    return object;
  }
};

// How often the x scale turns back over a run of frames.
int Turns(const std::vector<float>& seen) {
  int turns = 0;
  float lastMove = 0;
  for (size_t i = 1; i < seen.size(); ++i) {
    float move = seen[i] - seen[i - 1];
    // Tiny moves are skipped without touching lastMove, so a pause neither hides a turn nor adds
    // one: 0, 1, 1, 0.5 has one turn. A lastMove of 0 means nothing has moved yet, so the first
    // move is no turn either.
    if (std::fabs(move) < 1e-7f) continue;
    if (lastMove != 0 && (move > 0) != (lastMove > 0)) ++turns;
    lastMove = move;
  }
  return turns;
}

}  // namespace

TEST(Punches, SwingOutByTheStrengthThenBackPastTheStartByTheElasticityAndRestOnIt) {
  struct Case {
    float Elasticity;
    float FarSide;  // the second turn, as a multiple of the strength
  };
  // Three swings: turns at 1, -2/3 × elasticity, 1/3. An elasticity past 1 counts as 1.
  const Case cases[] = {{1, -2.0f / 3}, {0.5f, -1.0f / 3}, {0, 0}, {7, -2.0f / 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Elasticity);
    Puncher f;
    // Three swings and the return make four legs in one second, so a frame of 0.25 s is one leg.
    f.Clock->SetFrameDelta(0.25);
    const Engine::Vec3 start{2, 2, 2};
    const Engine::Vec3 strength{0.2f, 0.4f, 0};
    auto& thing = f.Scaled(start);
    Tween::PunchSettings settings;
    settings.DurationSeconds = 1;
    settings.Strength = strength;
    settings.Vibrato = 3;
    settings.Elasticity = c.Elasticity;
    int completed = 0;
    Tween::PunchScale(f.Tweens, thing, settings).OnComplete([&] { ++completed; });
    f.Step(2);
    ExpectNear(thing.LocalScale(), start + strength * 1);
    f.Step();
    // With an elasticity of 0.5, y goes to 2 - 0.4 / 3, about 1.867; with 0 the swing stops at the
    // start and does not cross it.
    ExpectNear(thing.LocalScale(), start + strength * c.FarSide);
    f.Step();
    // The same third for each elasticity: it weakens only the swings to the far side, not those in
    // the direction of the strength.
    ExpectNear(thing.LocalScale(), start + strength * (1.0f / 3));
    f.Step();
    EXPECT_EQ(thing.LocalScale(), start);
    EXPECT_EQ(completed, 1);
  }
}

TEST(Punches, SwingVibratoTimesASecondAndNeverLeaveTheStrengthsReach) {
  struct Case {
    float Duration;
    int Vibrato;
    int Turns;  // swings, and the last one back to rest
  };
  // Duration times vibrato gives the swings, so 0.5 s at 10 makes 5. For 0.1 s at 2 the product is
  // only 0.2, yet one swing must still happen.
  const Case cases[] = {{1, 5, 5}, {0.5f, 10, 5}, {0.1f, 2, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Duration << " s at " << c.Vibrato);
    Puncher f;
    // Even the shortest punch gets about 100 samples this way, enough to see where it turns.
    f.Clock->SetFrameDelta(0.001);
    auto& thing = f.Scaled({1, 1, 1});
    Tween::PunchSettings settings;
    settings.DurationSeconds = c.Duration;
    settings.Strength = {0.15f, 0.15f, 0.15f};
    settings.Vibrato = c.Vibrato;
    settings.Elasticity = 1;
    auto punch = Tween::PunchScale(f.Tweens, thing, settings);
    std::vector<float> seen;
    while (punch.IsActive()) {
      f.Step();
      seen.push_back(thing.LocalScale().x);
      EXPECT_LE(std::fabs(thing.LocalScale().x - 1), 0.15f + 1e-6f);
    }
    EXPECT_EQ(Turns(seen), c.Turns);
  }
}

TEST(Punches, LoopsComeBackToTheStartScaleEveryCycleAndKillLeavesTheScaleWhereItIs) {
  Puncher f;
  f.Clock->SetFrameDelta(0.125);
  const Engine::Vec3 start{1, 1, 1};
  auto& root = f.Scaled(start);
  Tween::PunchSettings pulse;
  pulse.DurationSeconds = 1;
  pulse.Strength = {0.15f, 0.15f, 0.15f};
  pulse.Vibrato = 5;
  pulse.Elasticity = 7;
  int completed = 0;
  int killed = 0;
  auto endless = Tween::PunchScale(f.Tweens, root, pulse).SetLoops(-1);
  endless.OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
  f.Step();
  for (int cycle = 1; cycle <= 3; ++cycle) {
    // A cycle is eight frames of 0.125 s, so this looks at the middle of the cycle and the next
    // step at its end.
    f.Step(4);
    EXPECT_NE(root.LocalScale(), start) << cycle;
    f.Step(4);
    EXPECT_EQ(root.LocalScale(), start) << cycle;
  }
  // Stops 0.375 s into the fourth cycle, so that the kill comes while the scale is away from the
  // start.
  f.Step(3);
  const Engine::Vec3 midSwing = root.LocalScale();
  EXPECT_NE(midSwing, start);
  endless.Kill();
  f.Step(10);
  EXPECT_EQ(root.LocalScale(), midSwing);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(killed, 1);

  // A counted loop ends once, on the start scale.
  root.SetLocalScale(start);
  Tween::PunchScale(f.Tweens, root, pulse).SetLoops(3).OnComplete([&] { ++completed; });
  // One step reads the start and 24 frames cover the three cycles. The completion is counted once
  // for the whole loop, not once a cycle.
  f.Step(1 + 8 * 3);
  EXPECT_EQ(root.LocalScale(), start);
  EXPECT_EQ(completed, 1);
  f.Step(8);
  EXPECT_EQ(completed, 1);
}

TEST(PositionPunches, SwingTheLocalPositionUnderItsParentAndRestWhereItStood) {
  Puncher f;
  f.Clock->SetFrameDelta(0.25);
  auto& parent = f.World().Create("farm");
  parent.SetPosition({10, 5, 0});
  auto& object = f.World().Create("state");
  object.SetParent(&parent, false);
  const Engine::Vec3 start{1, 0, 0};
  object.SetLocalPosition(start);
  Tween::PunchSettings settings;
  settings.DurationSeconds = 1;
  settings.Strength = {0, 0.2f, 0};
  settings.Vibrato = 3;
  settings.Elasticity = 1;
  int completed = 0;
  Tween::PunchPosition(f.Tweens, object, settings).OnComplete([&] { ++completed; });
  f.Step(2);
  ExpectNear(object.LocalPosition(), {1, 0.2f, 0});
  // The parent is neither scaled nor turned, so the world position is just the sum of both: (10 +
  // 1, 5 + 0.2, 0).
  ExpectNear(object.Position(), {11, 5.2f, 0});
  f.Step();
  ExpectNear(object.LocalPosition(), {1, -0.2f * 2 / 3, 0});
  // The first of these steps reaches the third turn, the second comes to rest.
  f.Step(2);
  EXPECT_EQ(object.LocalPosition(), start);
  EXPECT_EQ(parent.Position(), (Engine::Vec3{10, 5, 0}));
  EXPECT_EQ(completed, 1);
}

TEST(RotationPunches, TurnOnTopOfTheRotationAtTheFirstStepAndComeBackToItExactly) {
  Puncher f;
  f.Clock->SetFrameDelta(0.125);
  auto& object = f.World().Create("bush");
  const Engine::Quat start = Engine::Quat::FromZDegrees(30);
  // A base taken when the punch is created would be this -90, and the checks around 30 below would
  // fail.
  object.SetLocalRotation(Engine::Quat::FromZDegrees(-90));
  Tween::PunchSettings settings;
  settings.DurationSeconds = 0.5f;
  settings.Strength = {0, 0, 5};
  settings.Vibrato = 6;  // three swings in half a second
  settings.Elasticity = 1;
  auto punch = Tween::PunchRotation(f.Tweens, object, settings);
  // Set before the first step: that is the rotation the punch turns from.
  object.SetLocalRotation(start);
  std::vector<float> seen;
  // Three swings and the return share 0.5 s, so each leg is one frame of 0.125 s. These four steps
  // read the start and reach the three turns; the fifth, after the loop, ends the punch.
  for (int i = 0; i < 4; ++i) {
    f.Step();
    seen.push_back(object.LocalRotation().ZDegrees());
  }
  // First step reads the start; then the turns at 5, -10/3 and 5/3 degrees, each a leg apart.
  EXPECT_NEAR(seen[0], 30, 1e-3f);
  EXPECT_NEAR(seen[1], 35, 1e-3f);
  EXPECT_NEAR(seen[2], 30 - 10.0f / 3, 1e-3f);
  EXPECT_NEAR(seen[3], 30 + 5.0f / 3, 1e-3f);
  f.Step();
  EXPECT_EQ(object.LocalRotation(), start);
  EXPECT_FALSE(punch.IsActive());
}
