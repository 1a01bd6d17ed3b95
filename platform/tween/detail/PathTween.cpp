/*
 * Moves a position along a path that starts wherever the getter reads at capture. CaptureStart
 * builds and measures the nodes, and GotoPoint then maps eased time to a fraction of the measured
 * length, so a linear ease gives a nearly even speed however the points are spaced.
 */
#include "platform/tween/detail/PathTween.h"

#include <algorithm>

#include "platform/tween/detail/PathCurve.h"
#include "platform/tween/detail/ValueTween.h"

namespace Tween::detail {

PathTween::PathTween(std::function<Engine::Vec3()> getter, std::function<void(Engine::Vec3)> setter,
                     std::vector<Engine::Vec3> points, float durationSeconds, int resolution, bool linear)
    : _getter(std::move(getter)),
      _setter(std::move(setter)),
      _points(std::move(points)),
      _duration(std::max(0.0f, durationSeconds)),
      _resolution(std::max(1, resolution)),
      _linear(linear) {}

void PathTween::CaptureStart() {
  _nodes.clear();
  _nodes.push_back(_getter());
  _nodes.insert(_nodes.end(), _points.begin(), _points.end());
  // Three points plus the start make 4 nodes: 3 segments and, at resolution 10, 31 lengths.
  _lengths.assign((_nodes.size() - 1) * static_cast<size_t>(_resolution) + 1, 0.0f);
  _segments.resize(_nodes.size() - 1);
  MeasurePath(_nodes, _resolution, _linear, _segments, _lengths);
}

Engine::Vec3 PathTween::PointAt(float k) const {
  if (_nodes.empty()) return {};
  // The sample hint is carried from call to call, which keeps the search short.
  return PathPointAt(_nodes, _segments, _lengths, _resolution, k, _lastSample);
}

void PathTween::GotoPoint(LoopPoint point, bool /*withCallbacks*/) {
  float t = _duration > 0 ? static_cast<float>(std::clamp(point.Local / _duration, 0.0, 1.0)) : 1.0f;
  if (IsReversed(point.Cycle)) t = 1 - t;
  _setter(PointAt(Evaluate(Curve, t)));
}

void PathTween::Rewind() {
  if (Captured && !_nodes.empty()) _setter(_nodes.front());
}

}  // namespace Tween::detail
