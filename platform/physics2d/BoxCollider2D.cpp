#include "platform/physics2d/BoxCollider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics2d/detail/Geometry.h"

namespace Physics2D {

std::array<Engine::Vec2, 4> BoxCollider2D::WorldCorners() const {
  const auto& object = GetGameObject();
  Engine::Vec2 o = Offset();
  Engine::Vec2 h = _size * 0.5f;
  // The transform is affine: the centre and two half axes give all four corners.
  Engine::Vec2 c = object.TransformPoint({o.x, o.y, 0}).XY();
  Engine::Vec2 ax = object.TransformPoint({o.x + h.x, o.y, 0}).XY() - c;
  Engine::Vec2 ay = object.TransformPoint({o.x, o.y + h.y, 0}).XY() - c;
  return {c - ax - ay, c + ax - ay, c + ax + ay, c - ax + ay};
}

Engine::Rect BoxCollider2D::WorldBounds() const {
  auto corners = WorldCorners();
  return detail::BoundsOf(corners);
}

bool BoxCollider2D::OverlapPoint(Engine::Vec2 point) const {
  const auto& object = GetGameObject();
  Engine::Vec2 o = Offset();
  Engine::Vec2 h = _size * 0.5f;
  Engine::Vec2 c = object.TransformPoint({o.x, o.y, 0}).XY();
  Engine::Vec2 d = point - c;
  // Far points are turned away before the box's axes are worked out.
  float reach = StretchBound() * std::sqrt(h.x * h.x + h.y * h.y) * (1 + 1e-4f) + 1e-5f;
  if (d.x * d.x + d.y * d.y > reach * reach) return false;
  Engine::Vec2 ax = object.TransformPoint({o.x + h.x, o.y, 0}).XY() - c;
  Engine::Vec2 ay = object.TransformPoint({o.x, o.y + h.y, 0}).XY() - c;
  // The point in the box's own half-axes: inside when both coordinates lie within ±1.
  float det = ax.x * ay.y - ax.y * ay.x;
  float scale = std::max({std::fabs(ax.x), std::fabs(ax.y), std::fabs(ay.x), std::fabs(ay.y)});
  if (!(std::fabs(det) > 1e-12f * scale * scale)) {
    // Flattened to a line or a point: only the outline is left.
    std::array<Engine::Vec2, 4> corners{c - ax - ay, c + ax - ay, c + ax + ay, c - ax + ay};
    return detail::PolygonContains(corners, point);
  }
  float u = (d.x * ay.y - d.y * ay.x) / det;
  float v = (ax.x * d.y - ax.y * d.x) / det;
  constexpr float Edge = 1 + 1e-5f;  // a point on the boundary is inside, whatever the rounding
  return std::fabs(u) <= Edge && std::fabs(v) <= Edge;
}

bool BoxCollider2D::OverlapCircle(Engine::Vec2 center, float radius) const {
  const auto& object = GetGameObject();
  Engine::Vec2 o = Offset();
  Engine::Vec2 h = _size * 0.5f;
  Engine::Vec2 d = center - object.TransformPoint({o.x, o.y, 0}).XY();
  float reach = StretchBound() * std::sqrt(h.x * h.x + h.y * h.y) * (1 + 1e-4f) + 1e-5f + radius;
  if (d.x * d.x + d.y * d.y > reach * reach) return false;
  auto corners = WorldCorners();
  return detail::PolygonOverlapsCircle(corners, center, radius);
}

}  // namespace Physics2D
