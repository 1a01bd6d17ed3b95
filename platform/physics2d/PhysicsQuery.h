#pragma once
#include <vector>

#include "platform/core/Math.h"

namespace Engine {
class World;
}

namespace Physics2D {

class Collider2D;

// Point and circle queries over every collider of the world's loaded scenes. Results come nearest
// first (ascending z of the collider's object), ties in collider creation order, so callers that
// rank hits with a stable sort pick the same target every time. Only enabled colliders on active
// objects count. The pointers are valid for the current frame; keep handles beyond it.
class PhysicsQuery {
 public:
  explicit PhysicsQuery(Engine::World& world) : _world(world) {}

  // Colliders containing the point (the zero-length ray); a point on the boundary is inside.
  std::vector<Collider2D*> QueryPoint(Engine::Vec2 point);
  // Colliders sharing at least one point with the circle (the zero-direction circle cast).
  // A negative radius finds nothing.
  std::vector<Collider2D*> QueryCircle(Engine::Vec2 center, float radius);

 private:
  template <typename Overlaps>
  std::vector<Collider2D*> Query(Overlaps overlaps);

  Engine::World& _world;
};

}  // namespace Physics2D
