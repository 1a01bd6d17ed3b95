/*
 * Maps the time inside a cycle to eased progress, and that to an x and y offset from the captured
 * start, leaving z as it was captured.
 */
#include "platform/tween/detail/ShakeTween.h"

#include <algorithm>
#include <cmath>

#include "platform/tween/Ease.h"

namespace Tween::detail {

ShakeTween::ShakeTween(std::function<Engine::Vec3()> getter, std::function<void(Engine::Vec3)> setter,
                       std::vector<Engine::Vec2> turns, float durationSeconds, bool snapping)
    : _getter(std::move(getter)),
      _setter(std::move(setter)),
      _turns(std::move(turns)),
      _duration(std::max(0.0f, durationSeconds)),
      _snapping(snapping) {}

Engine::Vec2 ShakeTween::OffsetAt(float k) const {
  // Legs: rest → first turn → ... → last turn → rest.
  const size_t legs = _turns.size() + 1;
  float along = std::clamp(k, 0.0f, 1.0f) * static_cast<float>(legs);
  // With one turn there are two legs: k = 0.75 gives along = 1.5, leg 1 and f = 0.5, half of the
  // turn's offset. Without the cap, k = 1 would pick leg 2 and read past the list.
  size_t leg = std::min(static_cast<size_t>(along), legs - 1);
  float f = along - static_cast<float>(leg);
  Engine::Vec2 from = leg == 0 ? Engine::Vec2{} : _turns[leg - 1];
  Engine::Vec2 to = leg == _turns.size() ? Engine::Vec2{} : _turns[leg];
  return {from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f};
}

void ShakeTween::GotoPoint(LoopPoint point, bool /*withCallbacks*/) {
  float t = _duration > 0 ? static_cast<float>(std::clamp(point.Local / _duration, 0.0, 1.0)) : 1.0f;
  // Mirrored before the easing, so the way back retraces the same values.
  if (IsReversed(point.Cycle)) t = 1 - t;
  Engine::Vec2 offset = OffsetAt(Evaluate(Curve, t));
  Engine::Vec3 value{_start.x + offset.x, _start.y + offset.y, _start.z};
  // The sum is rounded, not the offset: a start of 10.4 with offset 1.3 is written as 12.
  if (_snapping) value = {std::round(value.x), std::round(value.y), value.z};
  _setter(value);
}

void ShakeTween::Rewind() {
  if (Captured) _setter(_start);
}

}  // namespace Tween::detail
