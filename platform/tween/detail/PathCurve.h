#pragma once
#include <cstddef>
#include <span>

#include "platform/core/Math.h"

namespace Tween::detail {

// The curve of a path through `nodes` (its start first): a Catmull-Rom curve, or straight lines when
// `linear`, each segment measured at `resolution` samples. Path tweens keep the nodes and lengths
// where they like; these work on any storage.

// Point u (0 to 1) of segment `segment`, between nodes[segment] and nodes[segment + 1].
Engine::Vec3 PathSegmentPoint(std::span<const Engine::Vec3> nodes, size_t segment, float u, bool linear);
// Fills `lengths` ((nodes - 1) × resolution + 1 of them) with the length from the start to each
// sample; sample i is u = (i % resolution) / resolution of segment i / resolution.
void MeasurePath(std::span<const Engine::Vec3> nodes, int resolution, bool linear, std::span<float> lengths);
// The point a fraction k (0 to 1) of the measured length along a path of at least one node. `hint`
// is the sample where the last lookup ended: a path is mostly walked forward a little each frame.
Engine::Vec3 PathPointAt(std::span<const Engine::Vec3> nodes, std::span<const float> lengths, int resolution,
                         bool linear, float k, size_t& hint);

}  // namespace Tween::detail
