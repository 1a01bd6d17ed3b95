/*
 * Checks collider shapes directly, without a query: colliders are put on objects with chosen
 * transforms and asked about points and circles. Touching counts as overlap throughout, so cases
 * sit exactly on an edge and just beyond it. The last test compares box and polygon with a plain
 * polygon test over a grid of points, under a transform that no upright rectangle can describe.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/World.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/PolygonCollider2D.h"
#include "platform/physics2d/detail/Geometry.h"
#include "tests/platform/core/EngineFixture.h"

using namespace Physics2D;
using Engine::Vec2;

namespace {

// One row of a table: the point to ask about and the answer expected. The name is printed on
// failure, as the loop would not tell otherwise which row broke.
struct ShapeCase {
  const char* Name;
  Vec2 Point;
  bool Inside;
};

}  // namespace

TEST(ColliderShape, BoxContainsItsInsideAndBoundaryOnly) {
  EngineFixture f;
  auto& object = f.World().Create("box");
  object.SetLocalPosition({2, 1, 0});
  auto& box = object.Add<BoxCollider2D>();
  box.SetSize({4, 2});
  // The object's x of 2 plus the offset of 1 puts the centre at 3, and half of the width 4 reaches
  // 2 to either side.
  box.SetOffset({1, 0});  // covers x 1..5, y 0..2
  const ShapeCase cases[] = {
      {"centre", {3, 1}, true},        {"left edge", {1, 1}, true},    {"right edge", {5, 1}, true},
      {"top edge", {3, 2}, true},      {"corner", {5, 2}, true},       {"just outside", {5.01f, 1}, false},
      {"below", {3, -0.01f}, false},   {"left of offset", {0.5f, 1}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(box.OverlapPoint(c.Point), c.Inside) << c.Name;
  // The bounds are given as the lower left corner and the size: from (1, 0), 4 wide and 2 high.
  EXPECT_EQ(box.WorldBounds(), (Engine::Rect{1, 0, 4, 2}));
}

TEST(ColliderShape, BoxFollowsRotationAndScaleOfItsParents) {
  EngineFixture f;
  auto& parent = f.World().Create("parent");
  parent.SetLocalScale({2, 2, 1});
  auto& child = f.World().Create("child", &parent);
  child.SetLocalRotation(Engine::Quat::FromZDegrees(45));
  auto& box = child.Add<BoxCollider2D>();  // 1 × 1, scaled to 2 × 2 and turned into a diamond
  float half = std::sqrt(2.0f);            // the diamond's corners sit at ±√2 on the axes
  EXPECT_TRUE(box.OverlapPoint({0, 0}));
  // One per cent to either side of the corner keeps float rounding from deciding the answer.
  EXPECT_TRUE(box.OverlapPoint({half * 0.99f, 0}));
  EXPECT_FALSE(box.OverlapPoint({half * 1.01f, 0}));
  EXPECT_FALSE(box.OverlapPoint({0.8f, 0.8f}));  // inside the unrotated square, outside the diamond
}

TEST(ColliderShape, CircleBoundaryIsInsideAndScaleTakesTheLargerAxis) {
  EngineFixture f;
  auto& object = f.World().Create("circle");
  // The negative scale checks that axes are compared by magnitude. Compared with their signs, 1
  // would beat -3 and the radius would stay 1.
  object.SetLocalScale({1, -3, 1});
  auto& circle = object.Add<CircleCollider2D>();
  circle.SetRadius(1);
  EXPECT_FLOAT_EQ(circle.WorldRadius(), 3);
  EXPECT_TRUE(circle.OverlapPoint({3, 0}));
  EXPECT_TRUE(circle.OverlapPoint({0, -3}));
  EXPECT_FALSE(circle.OverlapPoint({3.01f, 0}));
  // The centres are 5 apart and the radii add up to 3 + 2 = 5, so the circles meet in one point.
  // At 5.1 there is a gap of 0.1.
  EXPECT_TRUE(circle.OverlapCircle({5, 0}, 2));  // touching
  EXPECT_FALSE(circle.OverlapCircle({5.1f, 0}, 2));
}

TEST(ColliderShape, ConcavePolygonKeepsItsNotch) {
  EngineFixture f;
  auto& poly = f.World().Create("u").Add<PolygonCollider2D>();
  // A "U": the notch between x 1..2 above y 1 is outside.
  poly.SetPoints({{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}});
  const ShapeCase cases[] = {
      {"left arm", {0.5f, 2}, true}, {"notch", {1.5f, 2}, false},   {"notch floor", {1.5f, 1}, true},
      {"base", {1.5f, 0.5f}, true},  {"vertex", {3, 3}, true},      {"outside", {4, 1}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(poly.OverlapPoint(c.Point), c.Inside) << c.Name;
  // The arms are 0.5 to either side of the centre and the notch's floor is 1 below, so 0.5 just
  // touches and 0.4 touches nothing. A collider that filled in the notch would report both as
  // hits.
  EXPECT_TRUE(poly.OverlapCircle({1.5f, 2}, 0.5f));   // reaches the arms
  EXPECT_FALSE(poly.OverlapCircle({1.5f, 2}, 0.4f));  // floats in the notch
}

TEST(ColliderShape, PolygonWithTooFewPointsIsNeverHit) {
  EngineFixture f;
  auto& poly = f.World().Create("line").Add<PolygonCollider2D>();
  poly.SetPoints({{0, 0}, {1, 0}});
  // The point lies right on the segment between the two points, where a two-point outline treated
  // as an edge would be hit.
  EXPECT_FALSE(poly.OverlapPoint({0.5f, 0}));
  EXPECT_FALSE(poly.OverlapCircle({0.5f, 0}, 1));
}

TEST(ColliderShape, BoxAgainstCircleCountsEdgesAndCornersNotTheGap) {
  EngineFixture f;
  auto& box = f.World().Create("box").Add<BoxCollider2D>();
  box.SetSize({2, 2});  // -1..1
  EXPECT_TRUE(box.OverlapCircle({2, 0}, 1));    // touches the right edge
  // The circle reaches down to 0.7 on both axes, so its bounding square overlaps the box. Only the
  // distance to the corner (1, 1) tells that they are apart.
  EXPECT_FALSE(box.OverlapCircle({2, 2}, 1.3f));  // the corner is √2 ≈ 1.414 away
  EXPECT_TRUE(box.OverlapCircle({2, 2}, 1.42f));
  // No edge is within reach of this circle, so measuring the distance to the edges alone would
  // miss it. The centre inside the box must count too.
  EXPECT_TRUE(box.OverlapCircle({0, 0}, 0.1f));   // wholly inside
}

TEST(ColliderShape, QuickRejectsNeverTurnAwayAPointOfASkewedBox) {
  // A rotated child under a stretched, rotated parent: the box becomes a parallelogram.
  EngineFixture f;
  auto& parent = f.World().Create("parent");
  // The uneven scale acts on the already rotated child, which is what skews the box. Equal factors
  // on both axes would leave it a rectangle.
  parent.SetLocalScale({3, 0.5f, 1});
  parent.SetLocalRotation(Engine::Quat::FromZDegrees(20));
  parent.SetLocalPosition({1, -1, 0});
  auto& child = f.World().Create("child", &parent);
  child.SetLocalRotation(Engine::Quat::FromZDegrees(35));
  child.SetLocalPosition({0.5f, 0.5f, 0});
  auto& box = child.Add<BoxCollider2D>();
  box.SetSize({2, 1});
  // Centre 0.25 with half a width of 1 gives x from -0.75 to 1.25, the same numbers as the
  // polygon's points below.
  box.SetOffset({0.25f, 0});
  auto& poly = child.Add<PolygonCollider2D>();
  poly.SetPoints({{-0.75f, -0.5f}, {1.25f, -0.5f}, {1.25f, 0.5f}, {-0.75f, 0.5f}});  // the same rectangle
  auto corners = box.WorldCorners();
  int inside = 0;
  for (float x = -5; x <= 7; x += 0.05f)
    for (float y = -5; y <= 5; y += 0.05f) {
      Vec2 p{x, y};
      // Right on an edge the two tests may round either way; the boundary cases are above.
      bool onEdge = false;
      // The threshold is a squared distance: 1e-6 means within 0.001 of an edge. The modulo joins
      // the last corner to the first.
      for (int i = 0; i < 4; ++i)
        onEdge |= Physics2D::detail::SegmentDistanceSquared(p, corners[i], corners[(i + 1) % 4]) < 1e-6f;
      if (onEdge) continue;
      bool expected = Physics2D::detail::PolygonContains(corners, p);
      // An assertion that ends the test at the first mismatch, since the grid has tens of
      // thousands of points and one wrong shape could fail at many of them.
      ASSERT_EQ(box.OverlapPoint(p), expected) << x << ", " << y;
      ASSERT_EQ(poly.OverlapPoint(p), expected) << x << ", " << y;
      inside += expected;
    }
  // Guards against a grid that misses the box, where all answers would agree on outside. The box's
  // area is 2 × 1 × 3 × 0.5 = 3, which is about 1200 points at 0.05 spacing.
  EXPECT_GT(inside, 100);
}
