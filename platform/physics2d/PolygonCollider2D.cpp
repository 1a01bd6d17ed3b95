/*
 * Answers overlap queries for a polygon in two stages. A cheap distance check around the
 * transformed offset turns far queries away, and only the rest pay for transforming every point
 * and running the edge tests.
 */
#include "platform/physics2d/PolygonCollider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics2d/detail/Geometry.h"

namespace Physics2D {

std::vector<Engine::Vec2> PolygonCollider2D::WorldPoints() const {
  const auto& object = GetGameObject();
  Engine::Vec2 o = Offset();
  std::vector<Engine::Vec2> out;
  out.reserve(_points.size());
  // The offset is added before the transform, so it turns and scales with the object.
  for (auto p : _points) out.push_back(object.TransformPoint({p.x + o.x, p.y + o.y, 0}).XY());
  return out;
}

Engine::Rect PolygonCollider2D::WorldBounds() const {
  auto points = WorldPoints();
  return detail::BoundsOf(points);
}

bool PolygonCollider2D::IsOutOfReach(Engine::Vec2 point, float margin) const {
  float radius2 = 0;
  for (auto p : _points) radius2 = std::max(radius2, p.x * p.x + p.y * p.y);
  Engine::Vec2 o = Offset();
  Engine::Vec2 d = point - GetGameObject().TransformPoint({o.x, o.y, 0}).XY();
  // With (3, 4) as the farthest point and a stretch of 2, the reach is just over 10; the small
  // extras keep rounding from rejecting a point on the outline.
  float reach = StretchBound() * std::sqrt(radius2) * (1 + 1e-4f) + 1e-5f + margin;
  return d.x * d.x + d.y * d.y > reach * reach;
}

bool PolygonCollider2D::OverlapPoint(Engine::Vec2 point) const {
  if (_points.size() < 3 || IsOutOfReach(point, 0)) return false;
  auto points = WorldPoints();
  return detail::PolygonContains(points, point);
}

bool PolygonCollider2D::OverlapCircle(Engine::Vec2 center, float radius) const {
  // A negative radius must be turned away before IsOutOfReach, which squares the reach and would
  // lose its sign.
  if (_points.size() < 3 || radius < 0 || IsOutOfReach(center, radius)) return false;
  auto points = WorldPoints();
  return detail::PolygonOverlapsCircle(points, center, radius);
}

}  // namespace Physics2D
