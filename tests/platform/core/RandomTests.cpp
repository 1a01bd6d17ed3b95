#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/core/Random.h"
#include "tests/platform/core/ScriptedFloatRandom.h"

TEST(UnitDisc, AScriptedAngleAndAreaGiveTheirPoint) {
  struct Case {
    float Degrees;
    float Area;
    Engine::Vec2 Point;
  };
  // The distance is the square root of the area share: a quarter of the area is half way out.
  const Case cases[] = {{90, 0.25f, {0, 0.5f}}, {180, 1, {-1, 0}}, {0, 0, {0, 0}}, {45, 0.5f, {0.5f, 0.5f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Degrees << "° " << c.Area);
    ScriptedFloatRandom random({c.Degrees, c.Area});
    Engine::Vec2 p = Engine::InsideUnitDisc(random);
    EXPECT_NEAR(p.x, c.Point.x, 1e-6f);
    EXPECT_NEAR(p.y, c.Point.y, 1e-6f);
    EXPECT_EQ(random.Asked, (std::vector<std::pair<float, float>>{{0, 360}, {0, 1}}));
  }
}

TEST(UnitDisc, SeededPointsLieInsideTheDiscSpreadEvenlyAndRepeatWithTheSeed) {
  Engine::SeededRandom random(42);
  Engine::SeededRandom again(42);
  constexpr int Count = 20000;
  int innerHalf = 0;
  int right = 0;
  for (int i = 0; i < Count; ++i) {
    Engine::Vec2 p = Engine::InsideUnitDisc(random);
    ASSERT_LE(p.Length(), 1.0f + 1e-6f);
    if (p.Length() < 0.5f) ++innerHalf;
    if (p.x > 0) ++right;
    Engine::Vec2 q = Engine::InsideUnitDisc(again);
    ASSERT_EQ(p, q);
  }
  // Even over the area: the inner circle of half the radius holds a quarter of the points.
  EXPECT_NEAR(static_cast<double>(innerHalf) / Count, 0.25, 0.02);
  EXPECT_NEAR(static_cast<double>(right) / Count, 0.5, 0.02);
}
