#pragma once
#include <cstdint>

namespace Tween {

// How a looping tween starts its next cycle.
enum class LoopType : int32_t {
  Restart = 0,  // jumps back to the start values
  Yoyo = 1,     // plays the cycle backwards, then forwards again
};

}  // namespace Tween
