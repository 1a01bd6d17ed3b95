#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace Physics2D {

// A 2D shape on its object, in the object's local space (offset, rotation and scale of the
// transform apply). Its own enabled flag is the component's: only enabled colliders on active
// objects answer queries. The owning object is GetGameObject().
class Collider2D : public Engine::Component {
 public:
  Engine::Vec2 Offset() const { return _offset; }
  void SetOffset(Engine::Vec2 offset) { _offset = offset; }

  // Axis-aligned bounds of the shape in world space (x, y).
  virtual Engine::Rect WorldBounds() const = 0;
  // Whether the world point lies in the shape; a point on the boundary is inside.
  virtual bool OverlapPoint(Engine::Vec2 point) const = 0;
  // Whether the shape and the circle share at least one point (touching counts).
  virtual bool OverlapCircle(Engine::Vec2 center, float radius) const = 0;

 protected:
  // An upper bound of how much the object's transform stretches any length: the product of the
  // larger absolute x or y scale up the hierarchy. Cheap, with no rotation, for early rejects.
  float StretchBound() const;

 private:
  Engine::Vec2 _offset;
};

}  // namespace Physics2D
