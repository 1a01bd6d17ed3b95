/*
 * Rebuilds the wait from the streak's failure count on each call.
 */
#include "kernel/Helpers/RetryDelay.h"

#include <algorithm>

namespace Game::Helpers {

float RetryDelay::Fail() {
  float delay = FirstSeconds;
  // Stops doubling past the cap: the sixth failure reaches 32, returned as 30.
  for (int i = 0; i < _failures && delay < MaxSeconds; ++i) delay *= 2.0f;
  ++_failures;
  return std::min(delay, MaxSeconds);
}

}  // namespace Game::Helpers
