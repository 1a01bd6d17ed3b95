#pragma once
#include "platform/tween/detail/TweenCore.h"

namespace Tween::detail {

// A tween with no value: a delayed call is one of these with a delay and its call as OnComplete.
class CallTween final : public TweenCore {
 public:
  double CycleDuration() const override { return 0; }
  void CaptureStart() override {}
  void GotoPoint(LoopPoint, bool) override {}
};

}  // namespace Tween::detail
