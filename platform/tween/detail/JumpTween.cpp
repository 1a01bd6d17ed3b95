/*
 * Moves a position along an eased straight line and adds a parabolic hop that depends on uneased
 * time. CaptureStart must run before GotoPoint, which blends from the captured start.
 */
#include "platform/tween/detail/JumpTween.h"

#include <algorithm>
#include <cmath>

#include "platform/tween/detail/ValueTween.h"

namespace Tween::detail {

JumpTween::JumpTween(std::function<Engine::Vec3()> getter, std::function<void(Engine::Vec3)> setter,
                     Engine::Vec3 end, float height, int count, float durationSeconds)
    : _getter(std::move(getter)),
      _setter(std::move(setter)),
      _end(end),
      _height(height),
      _count(std::max(1, count)),
      _duration(std::max(0.0f, durationSeconds)) {}

float JumpTween::HopAt(float t) const {
  t = std::clamp(t, 0.0f, 1.0f);
  float along = t * static_cast<float>(_count);
  // The last hop owns t = 1, so the jump lands instead of starting a new hop.
  float hop = std::min(std::floor(along), static_cast<float>(_count - 1));
  float u = along - hop;
  // With height 2 and 2 hops, t = 0.25 gives u = 0.5 and a lift of 2; t = 1 gives u = 1 and 0.
  return 4 * _height * u * (1 - u);
}

void JumpTween::GotoPoint(LoopPoint point, bool /*withCallbacks*/) {
  float t = _duration > 0 ? static_cast<float>(std::clamp(point.Local / _duration, 0.0, 1.0)) : 1.0f;
  if (IsReversed(point.Cycle)) t = 1 - t;
  float k = Evaluate(Curve, t);
  // Takes the stored ends at exactly 0 and 1, free of rounding from Lerp.
  Engine::Vec3 at = k == 0 ? _start : k == 1 ? _end : Lerp(_start, _end, k);
  at.y += HopAt(t);
  _setter(at);
}

void JumpTween::Rewind() {
  if (Captured) _setter(_start);
}

}  // namespace Tween::detail
