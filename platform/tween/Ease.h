#pragma once
#include <cstdint>

namespace Tween {

// The easing curves a tween can run through. A tween that sets none takes its system's default
// (OutQuad unless the game's settings say otherwise, see TweenSystem::SetDefaultEase).
enum class Ease : int32_t {
  Linear = 0,
  InSine = 1,
  OutSine = 2,
  InOutSine = 3,
  InQuad = 4,
  OutQuad = 5,
  InOutQuad = 6,
  InCubic = 7,
  OutCubic = 8,
  InOutCubic = 9,
  InBack = 10,
  OutBack = 11,
  OutBounce = 12,
  OutElastic = 13,
};

// The eased progress for a linear progress `t`: t is clamped to [0, 1], and 0 and 1 map to exactly
// 0 and 1, so a finished tween lands on its end value. Back and elastic curves overshoot in between.
// Throws for a value outside the enumeration.
float Evaluate(Ease ease, float t);

}  // namespace Tween
