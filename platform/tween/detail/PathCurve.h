#pragma once
#include <cstddef>
#include <span>

#include "platform/core/Math.h"

namespace Tween::detail {

// The curve of a path through `nodes` (its start first): a Catmull-Rom curve, or straight lines when
// `linear`, each segment measured at `resolution` samples. Path tweens keep the nodes and lengths
// where they like; these work on any storage.

// The polynomial of segment `segment`, between nodes[segment] and nodes[segment + 1], with its terms
// worked out once: At(u), u from 0 to 1, is the point on it.
struct PathSegment {
  PathSegment() = default;
  PathSegment(std::span<const Engine::Vec3> nodes, size_t segment, bool linear);
  Engine::Vec3 At(float u) const {
    if (Linear) return From + Span * u;
    float u2 = u * u;
    float u3 = u2 * u;
    auto axis = [&](float twice, float slope, float square, float cube) {
      return 0.5f * (twice + slope * u + square * u2 + cube * u3);
    };
    return {axis(Twice.x, Slope.x, Square.x, Cube.x), axis(Twice.y, Slope.y, Square.y, Cube.y),
            axis(Twice.z, Slope.z, Square.z, Cube.z)};
  }

  Engine::Vec3 From, Span;                  // straight
  Engine::Vec3 Twice, Slope, Square, Cube;  // Catmull-Rom
  bool Linear = false;
};

// Fills `segments` (nodes - 1 of them) and `lengths` ((nodes - 1) × resolution + 1 of them) with the
// length from the start to each sample; sample i is u = (i % resolution) / resolution of segment
// i / resolution.
void MeasurePath(std::span<const Engine::Vec3> nodes, int resolution, bool linear, std::span<PathSegment> segments,
                 std::span<float> lengths);
// The point a fraction k (0 to 1) of the measured length along a path of at least one node. `hint`
// is the sample where the last lookup ended: a path is mostly walked forward a little each frame.
Engine::Vec3 PathPointAt(std::span<const Engine::Vec3> nodes, std::span<const PathSegment> segments,
                         std::span<const float> lengths, int resolution, float k, size_t& hint);

}  // namespace Tween::detail
