#pragma once
#include <algorithm>
#include <cstdint>
#include <limits>

// Counts of the game (stock, goals, achievement progress) are 32-bit; sums of them are held at the
// ends of that range instead of wrapping, so a huge authored or stored value can never turn into a
// negative one.
namespace Game::Helpers {

constexpr int32_t ClampCount(int64_t count) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(count, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

constexpr int32_t SaturatingAdd(int32_t a, int32_t b) { return ClampCount(static_cast<int64_t>(a) + b); }
constexpr int32_t SaturatingSub(int32_t a, int32_t b) { return ClampCount(static_cast<int64_t>(a) - b); }
constexpr int32_t SaturatingMul(int32_t a, int32_t b) { return ClampCount(static_cast<int64_t>(a) * b); }

}  // namespace Game::Helpers
