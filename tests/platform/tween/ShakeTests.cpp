#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/tween/Shake.h"
#include "tests/platform/core/ScriptedFloatRandom.h"
#include "tests/platform/tween/TweenFixture.h"

namespace {

// Fine frames, so a run of samples shows every turn of a shake.
struct ShakeFixture : TweenFixture {
  static constexpr double Frame = 0.001;
  ShakeFixture() { Clock->SetFrameDelta(Frame); }

  Engine::GameObject& Thing(Engine::Vec3 at) {
    auto& object = World().Create("thing");
    object.SetLocalPosition(at);
    return object;
  }
  // The positions of every frame until the shake ends (and one more).
  std::vector<Engine::Vec3> Run(Engine::GameObject& object, const Tween::TweenHandle& shake) {
    std::vector<Engine::Vec3> seen;
    for (int i = 0; i < 100000 && shake.IsActive(); ++i) {
      Step();
      seen.push_back(object.LocalPosition());
    }
    Step();
    seen.push_back(object.LocalPosition());
    return seen;
  }
};

// How often the moving y turns back.
int Turns(const std::vector<Engine::Vec3>& seen) {
  int turns = 0;
  float lastMove = 0;
  for (size_t i = 1; i < seen.size(); ++i) {
    float move = seen[i].y - seen[i - 1].y;
    if (std::fabs(move) < 1e-7f) continue;
    if (lastMove != 0 && (move > 0) != (lastMove > 0)) ++turns;
    lastMove = move;
  }
  return turns;
}

}  // namespace

TEST(Shakes, SwingVibratoTimesASecondWithinTheirStrengthAndComeToRestWhereTheyStarted) {
  struct Case {
    float Duration;
    int Vibrato;
    int Swings;
  };
  const Case cases[] = {{1, 10, 10}, {0.5f, 10, 5}, {2, 3, 6}, {0.1f, 10, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Duration << " s at " << c.Vibrato);
    ShakeFixture f;
    auto& thing = f.Thing({3, 4, -10});
    // Straight up first, then straight back each time.
    ScriptedFloatRandom random({90});
    Tween::ShakeSettings settings;
    settings.DurationSeconds = c.Duration;
    settings.Strength = {0, 0.5f};
    settings.Vibrato = c.Vibrato;
    settings.Randomness = 0;
    auto seen = f.Run(thing, Tween::Shake(f.Tweens, Engine::Handle<Engine::Object>(&thing),
                                          [&thing] { return thing.LocalPosition(); },
                                          [&thing](Engine::Vec3 at) { thing.SetLocalPosition(at); }, settings, random));
    EXPECT_EQ(Turns(seen), c.Swings);
    for (const auto& at : seen) {
      EXPECT_EQ(at.x, 3);
      EXPECT_EQ(at.z, -10);
      EXPECT_LE(std::fabs(at.y - 4), 0.5f + 1e-6f);
    }
    EXPECT_EQ(seen.back(), (Engine::Vec3{3, 4, -10}));
  }
}

TEST(Shakes, FadeOutShrinksTheSwingsAndRandomnessTurnsThemAway) {
  ShakeFixture f;
  // Without fading every turn reaches the full strength.
  {
    auto& thing = f.Thing({0, 0, 0});
    ScriptedFloatRandom random({90});
    Tween::ShakeSettings settings;
    settings.Strength = {0, 2};
    settings.Vibrato = 4;
    settings.Randomness = 0;
    settings.FadeOut = false;
    float highest = 0;
    for (const auto& at : f.Run(thing, Tween::ShakePosition(f.Tweens, thing, settings, random)))
      highest = std::max(highest, std::fabs(at.y));
    EXPECT_NEAR(highest, 2, 0.02);
  }
  // Fading, each turn reaches less far than the one before.
  {
    auto& thing = f.Thing({0, 0, 0});
    ScriptedFloatRandom random({90});
    Tween::ShakeSettings settings;
    settings.Strength = {0, 2};
    settings.Vibrato = 4;
    settings.Randomness = 0;
    auto seen = f.Run(thing, Tween::ShakePosition(f.Tweens, thing, settings, random));
    std::vector<float> reaches;
    for (size_t i = 1; i + 1 < seen.size(); ++i) {
      float y = std::fabs(seen[i].y);
      if (y > std::fabs(seen[i - 1].y) && y >= std::fabs(seen[i + 1].y)) reaches.push_back(y);
    }
    ASSERT_EQ(reaches.size(), 4u);
    EXPECT_NEAR(reaches[0], 2, 0.02);
    for (size_t i = 1; i < reaches.size(); ++i) EXPECT_LT(reaches[i], reaches[i - 1]);
  }
  // A swing turned by 90° from straight back goes sideways: with strength on both axes the second
  // turn lies a quarter round from the first instead of opposite it.
  {
    auto& thing = f.Thing({0, 0, 0});
    ScriptedFloatRandom random({0, 90});
    Tween::ShakeSettings settings;
    settings.Strength = {1, 1};
    settings.Vibrato = 2;
    settings.Randomness = 90;
    settings.FadeOut = false;
    Tween::ShakePosition(f.Tweens, thing, settings, random);
    // Two swings: turns at a third and two thirds of the second.
    f.Step(334);
    EXPECT_NEAR(thing.LocalPosition().x, 1, 0.01);
    EXPECT_NEAR(thing.LocalPosition().y, 0, 0.01);
    f.Step(333);
    EXPECT_NEAR(thing.LocalPosition().x, 0, 0.01);
    EXPECT_NEAR(thing.LocalPosition().y, -1, 0.01);
    // The turn was drawn within the randomness either side of straight back.
    ASSERT_EQ(random.Asked.size(), 2u);
    EXPECT_EQ(random.Asked[0], (std::pair<float, float>{0, 360}));
    EXPECT_EQ(random.Asked[1], (std::pair<float, float>{-90, 90}));
  }
}

TEST(Shakes, SnappingKeepsWholeUnitsAndADestroyedTargetStopsTheShake) {
  ShakeFixture f;
  auto& thing = f.Thing({1, 1, 0});
  Engine::SeededRandom random(7);
  Tween::ShakeSettings settings;
  settings.Strength = {3, 3};
  settings.Snapping = true;
  auto shake = Tween::ShakePosition(f.Tweens, thing, settings, random);
  bool moved = false;
  for (int i = 0; i < 500; ++i) {
    f.Step();
    auto at = thing.LocalPosition();
    EXPECT_EQ(at.x, std::round(at.x));
    EXPECT_EQ(at.y, std::round(at.y));
    moved = moved || at != Engine::Vec3{1, 1, 0};
  }
  EXPECT_TRUE(moved);
  f.World().Destroy(thing);
  f.Step(2);
  EXPECT_FALSE(shake.IsActive());
}
