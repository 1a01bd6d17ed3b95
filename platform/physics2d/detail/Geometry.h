#pragma once
#include <span>

#include "platform/core/Math.h"

namespace Physics2D::detail {

float SegmentDistanceSquared(Engine::Vec2 p, Engine::Vec2 a, Engine::Vec2 b);
// Boundary-inclusive: a point on an edge (within float rounding) is inside. Fewer than three
// points contain nothing.
bool PolygonContains(std::span<const Engine::Vec2> polygon, Engine::Vec2 p);
bool PolygonOverlapsCircle(std::span<const Engine::Vec2> polygon, Engine::Vec2 center, float radius);
Engine::Rect BoundsOf(std::span<const Engine::Vec2> points);

}  // namespace Physics2D::detail
