#pragma once
#include <functional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/tween/detail/TweenCore.h"

namespace Tween::detail {

// A value knocked away from its start and swinging back to it: it moves straight between turning
// points reached at equal steps of the (eased) progress, from rest to the first turn, through the
// others, and back to rest, where it ends exactly.
class PunchTween final : public TweenCore {
 public:
  // `turns` are multiples of `strength`, in order.
  PunchTween(std::function<Engine::Vec3()> getter, std::function<void(Engine::Vec3)> setter, Engine::Vec3 strength,
             std::vector<float> turns, float durationSeconds);

  double CycleDuration() const override { return _duration; }
  void CaptureStart() override { _start = _getter(); }
  void GotoPoint(LoopPoint point, bool withCallbacks) override;
  void Rewind() override;

  // The multiple of the strength at progress k (0 to 1): 0 at both ends.
  float SwingAt(float k) const;

 private:
  std::function<Engine::Vec3()> _getter;
  std::function<void(Engine::Vec3)> _setter;
  Engine::Vec3 _strength;
  std::vector<float> _turns;
  double _duration;
  Engine::Vec3 _start;
};

}  // namespace Tween::detail
