#pragma once
#include <functional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/tween/detail/PathCurve.h"
#include "platform/tween/detail/TweenCore.h"

namespace Tween::detail {

// A position moved along a Catmull-Rom curve (or straight lines, when `linear`) in full 3D that
// starts where the value stands at the first step and passes through `points` in order. Each
// segment is measured at `resolution` samples,
// and the value moves at an even speed along that measured length (the ease shapes the speed over
// the whole path), so a short segment is not crossed as slowly as a long one.
class PathTween final : public TweenCore {
 public:
  PathTween(std::function<Engine::Vec3()> getter, std::function<void(Engine::Vec3)> setter,
            std::vector<Engine::Vec3> points, float durationSeconds, int resolution, bool linear = false);

  double CycleDuration() const override { return _duration; }
  void CaptureStart() override;
  void GotoPoint(LoopPoint point, bool withCallbacks) override;
  void Rewind() override;

  // The point a fraction k (0 to 1) of the measured length along the path.
  Engine::Vec3 PointAt(float k) const;
  float Length() const { return _lengths.empty() ? 0 : _lengths.back(); }

 private:
  std::function<Engine::Vec3()> _getter;
  std::function<void(Engine::Vec3)> _setter;
  std::vector<Engine::Vec3> _points;
  double _duration;
  int _resolution;
  bool _linear;
  // The start, then the points: what the curve passes through.
  std::vector<Engine::Vec3> _nodes;
  std::vector<PathSegment> _segments;
  // Length from the start to each sample; sample i is u = (i % resolution) / resolution of segment
  // i / resolution, and the last one is the end.
  std::vector<float> _lengths;
  // Where the last lookup ended: a hint, not state.
  mutable size_t _lastSample = 1;
};

}  // namespace Tween::detail
