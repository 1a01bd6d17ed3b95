#pragma once
#include <array>

#include "platform/physics2d/Collider2D.h"

namespace Physics2D {

// A rectangle of `Size` centred on the offset.
class BoxCollider2D final : public Collider2D {
 public:
  Engine::Vec2 Size() const { return _size; }
  void SetSize(Engine::Vec2 size) { _size = size; }

  // Lower-left, lower-right, upper-right, upper-left, in world space.
  std::array<Engine::Vec2, 4> WorldCorners() const;
  Engine::Rect WorldBounds() const override;
  bool OverlapPoint(Engine::Vec2 point) const override;
  bool OverlapCircle(Engine::Vec2 center, float radius) const override;

 private:
  Engine::Vec2 _size{1, 1};
};

}  // namespace Physics2D
