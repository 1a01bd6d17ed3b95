/*
 * Maps the time inside a cycle to eased progress, and that to a multiple of the strength added to
 * the captured start, so a step needs no earlier step except the capture.
 */
#include "platform/tween/detail/PunchTween.h"

#include <algorithm>
#include <cmath>

#include "platform/tween/Ease.h"

namespace Tween::detail {

PunchTween::PunchTween(std::function<Engine::Vec3()> getter, std::function<void(Engine::Vec3)> setter,
                       Engine::Vec3 strength, std::vector<float> turns, float durationSeconds)
    : _getter(std::move(getter)),
      _setter(std::move(setter)),
      _strength(strength),
      _turns(std::move(turns)),
      _duration(std::max(0.0f, durationSeconds)) {}

float PunchTween::SwingAt(float k) const {
  // Legs: rest → first turn → ... → last turn → rest.
  const size_t legs = _turns.size() + 1;
  float along = std::clamp(k, 0.0f, 1.0f) * static_cast<float>(legs);
  // With turns {1, -0.5} there are three legs: k = 0.5 gives along = 1.5, leg 1 and f = 0.5, so
  // the swing is 0.25. The cap keeps k = 1 on the last leg with f = 1 instead of one leg past it.
  size_t leg = std::min(static_cast<size_t>(along), legs - 1);
  float f = along - static_cast<float>(leg);
  float from = leg == 0 ? 0.0f : _turns[leg - 1];
  float to = leg == _turns.size() ? 0.0f : _turns[leg];
  return from + (to - from) * f;
}

void PunchTween::GotoPoint(LoopPoint point, bool /*withCallbacks*/) {
  float t = _duration > 0 ? static_cast<float>(std::clamp(point.Local / _duration, 0.0, 1.0)) : 1.0f;
  if (IsReversed(point.Cycle)) t = 1 - t;
  float swing = SwingAt(Evaluate(Curve, t));
  // Exactly the start at rest, so that every loop comes back to the same scale.
  _setter(swing == 0 ? _start : _start + _strength * swing);
}

void PunchTween::Rewind() {
  if (Captured) _setter(_start);
}

}  // namespace Tween::detail
