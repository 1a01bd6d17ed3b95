#pragma once
#include <cstdint>

namespace Audio {

enum class SourceStatus : int32_t {
  Stopped = 0,
  Playing = 1,
  Paused = 2,  // keeps its position; counts as playing for IsPlaying
};

}  // namespace Audio
