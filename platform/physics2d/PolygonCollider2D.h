#pragma once
#include <vector>

#include "platform/physics2d/Collider2D.h"

namespace Physics2D {

// A simple polygon (convex or not) through `Points`, in order, closed from the last back to the
// first. Fewer than three points make a polygon no query ever hits.
class PolygonCollider2D final : public Collider2D {
 public:
  const std::vector<Engine::Vec2>& Points() const { return _points; }
  void SetPoints(std::vector<Engine::Vec2> points) { _points = std::move(points); }

  std::vector<Engine::Vec2> WorldPoints() const;
  Engine::Rect WorldBounds() const override;
  bool OverlapPoint(Engine::Vec2 point) const override;
  bool OverlapCircle(Engine::Vec2 center, float radius) const override;

 private:
  // Farther from the offset than any point can be, plus `margin`.
  bool IsOutOfReach(Engine::Vec2 point, float margin) const;

  std::vector<Engine::Vec2> _points;
};

}  // namespace Physics2D
