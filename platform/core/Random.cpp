#include "platform/core/Random.h"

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

}  // namespace Engine
