/*
 * Tests points and circles against a circle in world space, with centre and radius taken from the
 * transform at each call. Squared lengths are compared, which avoids a square root.
 */
#include "platform/physics2d/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"

namespace Physics2D {

Engine::Vec2 CircleCollider2D::WorldCenter() const {
  Engine::Vec2 o = Offset();
  return GetGameObject().TransformPoint({o.x, o.y, 0}).XY();
}

float CircleCollider2D::WorldRadius() const {
  Engine::Vec3 scale = GetGameObject().LossyScale();
  // A radius of 0.5 under scale (2, -3) gives 1.5.
  return _radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
}

Engine::Rect CircleCollider2D::WorldBounds() const {
  Engine::Vec2 c = WorldCenter();
  float r = WorldRadius();
  return {c.x - r, c.y - r, 2 * r, 2 * r};
}

bool CircleCollider2D::OverlapPoint(Engine::Vec2 point) const {
  float r = WorldRadius();
  // Squaring would hide the sign and let a negative radius hit.
  if (r < 0) return false;
  Engine::Vec2 d = point - WorldCenter();
  return d.x * d.x + d.y * d.y <= r * r;
}

bool CircleCollider2D::OverlapCircle(Engine::Vec2 center, float radius) const {
  float r = WorldRadius() + radius;
  // The query radius is also tested by itself: a world radius of 2 and a query radius of -1 still
  // leave a positive sum.
  if (r < 0 || radius < 0) return false;
  Engine::Vec2 d = center - WorldCenter();
  return d.x * d.x + d.y * d.y <= r * r;
}

}  // namespace Physics2D
