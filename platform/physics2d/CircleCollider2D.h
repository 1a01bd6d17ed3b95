#pragma once
#include "platform/physics2d/Collider2D.h"

namespace Physics2D {

// A circle of `Radius` around the offset. It stays a circle under any scale: the world radius is
// the radius times the larger of the absolute x and y scales.
class CircleCollider2D final : public Collider2D {
 public:
  float Radius() const { return _radius; }
  void SetRadius(float radius) { _radius = radius; }

  Engine::Vec2 WorldCenter() const;
  float WorldRadius() const;
  Engine::Rect WorldBounds() const override;
  bool OverlapPoint(Engine::Vec2 point) const override;
  bool OverlapCircle(Engine::Vec2 center, float radius) const override;

 private:
  float _radius = 0.5f;
};

}  // namespace Physics2D
