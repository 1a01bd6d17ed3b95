/*
 * Turns linear progress into eased progress. Evaluate clamps its input, answers both ends itself
 * and leaves only the values in between to the formula of the chosen curve.
 */
#include "platform/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Tween {

namespace {
constexpr float Pi = 3.14159265358979f;
// Overshoot of the back curves: about 10 % past the end.
constexpr float BackOvershoot = 1.70158f;

// Four parabolas of equal steepness that meet at 1. As n is d squared, the first reaches 1 at t =
// 1/d; the second, centred on 1.5/d, starts there at 0.25 + 0.75 = 1 and dips to 0.75.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}
}  // namespace

float Evaluate(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  if (t == 0) return 0;
  // Needed for an exact landing: the OutElastic formula alone would give about 1.0005 here.
  if (t == 1) return 1;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * Pi / 2);
    case Ease::OutSine: return std::sin(t * Pi / 2);
    case Ease::InOutSine: return -(std::cos(Pi * t) - 1) / 2;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1 - std::pow(1 - t, 3.0f);
    case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
    case Ease::InBack: return (BackOvershoot + 1) * t * t * t - BackOvershoot * t * t;
    // u runs from -1 to 0. At t = 0.5 the result is 1 - 0.338 + 0.425, about 1.09, already past
    // the end.
    case Ease::OutBack: {
      float u = t - 1;
      return 1 + (BackOvershoot + 1) * u * u * u + BackOvershoot * u * u;
    }
    case Ease::OutBounce: return OutBounce(t);
    case Ease::OutElastic:
      return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * Pi / 3)) + 1;
  }
  throw std::logic_error("Code should not be reached");
}

}  // namespace Tween
