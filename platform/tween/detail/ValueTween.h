#pragma once
#include <algorithm>
#include <functional>
#include <utility>

#include "platform/core/Math.h"
#include "platform/tween/detail/TweenCore.h"

namespace Tween::detail {

inline float Lerp(float a, float b, float k) { return a + (b - a) * k; }
inline Engine::Vec3 Lerp(Engine::Vec3 a, Engine::Vec3 b, float k) {
  return {Lerp(a.x, b.x, k), Lerp(a.y, b.y, k), Lerp(a.z, b.z, k)};
}
// Not clamped: back and elastic curves may overshoot a channel for a moment, as they do on positions.
inline Engine::Color Lerp(Engine::Color a, Engine::Color b, float k) {
  return {Lerp(a.r, b.r, k), Lerp(a.g, b.g, k), Lerp(a.b, b.b, k), Lerp(a.a, b.a, k)};
}

// A value (float, Vec3, Color) moved from what the getter reads at the first step to `end`, written
// through the setter. The getter and setter are only called while the target is alive.
template <typename T>
class ValueTween final : public TweenCore {
 public:
  ValueTween(std::function<T()> getter, std::function<void(T)> setter, T end, float durationSeconds)
      : _getter(std::move(getter)),
        _setter(std::move(setter)),
        _end(end),
        _duration(std::max(0.0f, durationSeconds)) {}

  double CycleDuration() const override { return _duration; }
  void CaptureStart() override { _start = _getter(); }
  void GotoPoint(LoopPoint point, bool /*withCallbacks*/) override {
    float t = _duration > 0 ? static_cast<float>(std::clamp(point.Local / _duration, 0.0, 1.0)) : 1.0f;
    if (IsReversed(point.Cycle)) t = 1 - t;
    float k = Evaluate(Curve, t);
    // Exactly the end points at the ends: a finished fade reads 1, not 0.99999.
    if (k == 0)
      _setter(_start);
    else if (k == 1)
      _setter(_end);
    else
      _setter(Lerp(_start, _end, k));
  }
  void Rewind() override {
    if (Captured) _setter(_start);
  }

 private:
  std::function<T()> _getter;
  std::function<void(T)> _setter;
  T _start{};
  T _end;
  double _duration;
};

}  // namespace Tween::detail
