#include "platform/tween/detail/PathTween.h"

#include <algorithm>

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
  _lengths.assign(1, 0.0f);
  Engine::Vec3 last = _nodes.front();
  for (size_t segment = 0; segment + 1 < _nodes.size(); ++segment) {
    for (int i = 1; i <= _resolution; ++i) {
      Engine::Vec3 at = OnSegment(segment, static_cast<float>(i) / static_cast<float>(_resolution));
      _lengths.push_back(_lengths.back() + (at - last).Length());
      last = at;
    }
  }
}

Engine::Vec3 PathTween::OnSegment(size_t segment, float u) const {
  const Engine::Vec3& p1 = _nodes[segment];
  const Engine::Vec3& p2 = _nodes[segment + 1];
  if (_linear) return p1 + (p2 - p1) * u;
  // Past the ends the curve is continued by mirroring the neighbour, so a path of one segment is a
  // straight line crossed evenly.
  Engine::Vec3 p0 = segment > 0 ? _nodes[segment - 1] : p1 * 2 - p2;
  Engine::Vec3 p3 = segment + 2 < _nodes.size() ? _nodes[segment + 2] : p2 * 2 - p1;
  float u2 = u * u;
  float u3 = u2 * u;
  auto axis = [&](float a, float b, float c, float d) {
    return 0.5f * (2 * b + (c - a) * u + (2 * a - 5 * b + 4 * c - d) * u2 + (3 * b - a - 3 * c + d) * u3);
  };
  return {axis(p0.x, p1.x, p2.x, p3.x), axis(p0.y, p1.y, p2.y, p3.y), axis(p0.z, p1.z, p2.z, p3.z)};
}

Engine::Vec3 PathTween::PointAt(float k) const {
  if (_nodes.empty()) return {};
  if (k <= 0) return _nodes.front();
  // Exactly the last point at the end: a finished flight lands on its target.
  if (k >= 1 || _nodes.size() == 1 || Length() <= 0) return _nodes.back();
  float wanted = k * Length();
  // The first sample at or past the wanted length; the one before it is below it. A path is mostly
  // walked forward a little each frame, so the search starts from the sample found last time.
  size_t sample = std::clamp<size_t>(_lastSample, 1, _lengths.size() - 1);
  while (sample > 1 && _lengths[sample - 1] >= wanted) --sample;
  while (sample < _lengths.size() && _lengths[sample] < wanted) ++sample;
  if (sample == _lengths.size()) return _nodes.back();
  _lastSample = sample;
  auto it = _lengths.begin() + static_cast<std::ptrdiff_t>(sample);
  float before = _lengths[sample - 1];
  float within = *it > before ? (wanted - before) / (*it - before) : 0.0f;
  size_t segment = (sample - 1) / static_cast<size_t>(_resolution);
  float step = static_cast<float>((sample - 1) % static_cast<size_t>(_resolution));
  float u = (step + within) / static_cast<float>(_resolution);
  return OnSegment(segment, u);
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
