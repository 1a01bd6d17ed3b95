/*
 * Holds the distance, containment and bounds maths for outlines already in world space.
 * Containment and the circle test both build on the distance to a single edge, and walk the
 * outline with j trailing i, so the first edge is the closing one.
 */
#include "platform/physics2d/detail/Geometry.h"

#include <algorithm>
#include <cmath>

namespace Physics2D::detail {

namespace {
float Dot(Engine::Vec2 a, Engine::Vec2 b) { return a.x * b.x + a.y * b.y; }

// How far from an edge still counts as on it: float rounding of the transformed corners.
float EdgeTolerance(Engine::Vec2 p, Engine::Vec2 a) {
  // The tolerance grows with the coordinates, as rounding does: near 500 it is 0.005, and below 1
  // it stays at 1e-5.
  float magnitude = std::max({1.0f, std::fabs(p.x), std::fabs(p.y), std::fabs(a.x), std::fabs(a.y)});
  return 1e-5f * magnitude;
}
}  // namespace

float SegmentDistanceSquared(Engine::Vec2 p, Engine::Vec2 a, Engine::Vec2 b) {
  Engine::Vec2 ab = b - a;
  Engine::Vec2 ap = p - a;
  float length = Dot(ab, ab);
  // t is where p projects onto the edge, clamped to its ends: p (5, 3) against (0, 0) to (4, 0)
  // gives 20 / 16, so 1, and a squared distance of 10. A zero-length edge would divide by zero, so
  // it is measured from a.
  float t = length > 0 ? std::clamp(Dot(ap, ab) / length, 0.0f, 1.0f) : 0.0f;
  Engine::Vec2 closest = a + ab * t;
  Engine::Vec2 d = p - closest;
  return Dot(d, d);
}

bool PolygonContains(std::span<const Engine::Vec2> polygon, Engine::Vec2 p) {
  const size_t n = polygon.size();
  if (n < 3) return false;
  bool inside = false;
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    Engine::Vec2 a = polygon[j];
    Engine::Vec2 b = polygon[i];
    float tolerance = EdgeTolerance(p, a);
    // Checked before the crossings, whose answer for a point on the outline would depend on
    // rounding and on which side the edge lies.
    if (SegmentDistanceSquared(p, a, b) <= tolerance * tolerance) return true;
    // Crossing test on a ray towards +x; the half-open rule counts each vertex once.
    if ((b.y > p.y) != (a.y > p.y)) {
      // The ends lie on opposite sides of the ray here, so a.y - b.y is not zero.
      float x = b.x + (p.y - b.y) * (a.x - b.x) / (a.y - b.y);
      if (p.x < x) inside = !inside;
    }
  }
  return inside;
}

bool PolygonOverlapsCircle(std::span<const Engine::Vec2> polygon, Engine::Vec2 center, float radius) {
  if (polygon.size() < 3 || radius < 0) return false;
  // A circle wholly inside the polygon may reach no edge, so the edge loop alone would miss it.
  if (PolygonContains(polygon, center)) return true;
  float r2 = radius * radius;
  for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    float tolerance = EdgeTolerance(center, polygon[j]);
    if (SegmentDistanceSquared(center, polygon[j], polygon[i]) <= r2 + tolerance * tolerance) return true;
  }
  return false;
}

Engine::Rect BoundsOf(std::span<const Engine::Vec2> points) {
  if (points.empty()) return {};
  float minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
  for (auto p : points) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace Physics2D::detail
