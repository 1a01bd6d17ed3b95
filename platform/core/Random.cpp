#include "platform/core/Random.h"

#include <algorithm>
#include <numbers>

namespace Engine {

int SeededRandom::Next(int n) {
  if (n <= 0) return 0;
  return std::uniform_int_distribution<int>(0, n - 1)(_engine);
}

int SeededRandom::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(_engine);
}

float SeededRandom::RangeFloat(float min, float max) {
  if (max <= min) return min;
  // Closed interval: draw on [min, next float above max).
  return std::uniform_real_distribution<float>(min, std::nextafter(max, max + 1.0f))(_engine);
}

Vec2 InsideUnitDisc(IRandom& random) {
  constexpr float DegToRad = std::numbers::pi_v<float> / 180.0f;
  float angle = random.RangeFloat(0, 360) * DegToRad;
  // The square root spreads the points evenly over the area instead of crowding the centre.
  float distance = std::sqrt(std::clamp(random.RangeFloat(0, 1), 0.0f, 1.0f));
  return {std::cos(angle) * distance, std::sin(angle) * distance};
}

}  // namespace Engine
