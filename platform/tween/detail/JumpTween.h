#pragma once
#include <functional>

#include "platform/core/Math.h"
#include "platform/tween/detail/TweenCore.h"

namespace Tween::detail {

// A position that moves from its start to `end` while it hops `count` times along +y: each hop
// takes an equal share of the duration and peaks `height` above the straight line at its middle.
// The ease shapes the move to the end; the hops keep to the clock, so their peaks stay in the
// middle of each hop whatever the ease.
class JumpTween final : public TweenCore {
 public:
  JumpTween(std::function<Engine::Vec3()> getter, std::function<void(Engine::Vec3)> setter, Engine::Vec3 end,
            float height, int count, float durationSeconds);

  double CycleDuration() const override { return _duration; }
  void CaptureStart() override { _start = _getter(); }
  void GotoPoint(LoopPoint point, bool withCallbacks) override;
  void Rewind() override;

  // How far above the straight line the value is at progress t (0 to 1): zero at both ends.
  float HopAt(float t) const;

 private:
  std::function<Engine::Vec3()> _getter;
  std::function<void(Engine::Vec3)> _setter;
  Engine::Vec3 _start;
  Engine::Vec3 _end;
  float _height;
  int _count;
  double _duration;
};

}  // namespace Tween::detail
