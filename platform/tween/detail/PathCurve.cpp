#include "platform/tween/detail/PathCurve.h"

#include <algorithm>

namespace Tween::detail {

PathSegment::PathSegment(std::span<const Engine::Vec3> nodes, size_t segment, bool linear) : Linear(linear) {
  const Engine::Vec3& p1 = nodes[segment];
  const Engine::Vec3& p2 = nodes[segment + 1];
  if (linear) {
    From = p1;
    Span = p2 - p1;
    return;
  }
  // Past the ends the curve is continued by mirroring the neighbour, so a path of one segment is a
  // straight line crossed evenly.
  Engine::Vec3 p0 = segment > 0 ? nodes[segment - 1] : p1 * 2 - p2;
  Engine::Vec3 p3 = segment + 2 < nodes.size() ? nodes[segment + 2] : p2 * 2 - p1;
  auto terms = [](float a, float b, float c, float d, float& twice, float& slope, float& square, float& cube) {
    twice = 2 * b;
    slope = c - a;
    square = 2 * a - 5 * b + 4 * c - d;
    cube = 3 * b - a - 3 * c + d;
  };
  terms(p0.x, p1.x, p2.x, p3.x, Twice.x, Slope.x, Square.x, Cube.x);
  terms(p0.y, p1.y, p2.y, p3.y, Twice.y, Slope.y, Square.y, Cube.y);
  terms(p0.z, p1.z, p2.z, p3.z, Twice.z, Slope.z, Square.z, Cube.z);
}

void MeasurePath(std::span<const Engine::Vec3> nodes, int resolution, bool linear, std::span<PathSegment> segments,
                 std::span<float> lengths) {
  lengths[0] = 0.0f;
  size_t sample = 0;
  Engine::Vec3 last = nodes.front();
  for (size_t segment = 0; segment + 1 < nodes.size(); ++segment) {
    segments[segment] = PathSegment(nodes, segment, linear);
    for (int i = 1; i <= resolution; ++i) {
      Engine::Vec3 at = segments[segment].At(static_cast<float>(i) / static_cast<float>(resolution));
      lengths[sample + 1] = lengths[sample] + (at - last).Length();
      ++sample;
      last = at;
    }
  }
}

Engine::Vec3 PathPointAt(std::span<const Engine::Vec3> nodes, std::span<const PathSegment> segments,
                         std::span<const float> lengths, int resolution, float k, size_t& hint) {
  if (k <= 0) return nodes.front();
  const float length = lengths.back();
  // Exactly the last point at the end: a finished flight lands on its target.
  if (k >= 1 || nodes.size() == 1 || length <= 0) return nodes.back();
  float wanted = k * length;
  // The first sample at or past the wanted length; the one before it is below it.
  size_t sample = std::clamp<size_t>(hint, 1, lengths.size() - 1);
  while (sample > 1 && lengths[sample - 1] >= wanted) --sample;
  while (sample < lengths.size() && lengths[sample] < wanted) ++sample;
  if (sample == lengths.size()) return nodes.back();
  hint = sample;
  float before = lengths[sample - 1];
  float after = lengths[sample];
  float within = after > before ? (wanted - before) / (after - before) : 0.0f;
  size_t segment = (sample - 1) / static_cast<size_t>(resolution);
  float step = static_cast<float>((sample - 1) % static_cast<size_t>(resolution));
  float u = (step + within) / static_cast<float>(resolution);
  return segments[segment].At(u);
}

}  // namespace Tween::detail
