#pragma once
#include <functional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/tween/detail/TweenCore.h"

namespace Tween::detail {

// A value that swings through a fixed list of offsets from its start and back to it: the offsets
// are the turning points, reached at equal steps of the (eased) progress, with straight moves
// between them.
class ShakeTween final : public TweenCore {
 public:
  // `turns` are the offsets of the turning points in order; rest comes before the first and after
  // the last.
  ShakeTween(std::function<Engine::Vec3()> getter, std::function<void(Engine::Vec3)> setter,
             std::vector<Engine::Vec2> turns, float durationSeconds, bool snapping);

  double CycleDuration() const override { return _duration; }
  void CaptureStart() override { _start = _getter(); }
  void GotoPoint(LoopPoint point, bool withCallbacks) override;
  void Rewind() override;

  // The offset at progress k (0 to 1): rest at both ends.
  Engine::Vec2 OffsetAt(float k) const;

 private:
  std::function<Engine::Vec3()> _getter;
  std::function<void(Engine::Vec3)> _setter;
  std::vector<Engine::Vec2> _turns;
  double _duration;
  bool _snapping;
  Engine::Vec3 _start;
};

}  // namespace Tween::detail
