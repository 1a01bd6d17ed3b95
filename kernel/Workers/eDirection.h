#pragma once
#include <cstdint>

namespace Game::Entities::Workers {

// The side a worker's drawing faces.
enum class eDirection : int32_t {
  TopRight = 0,
  BottomRight = 1,
  Bottom = 2,
  TopLeft = 3,
  BottomLeft = 4,
};

}  // namespace Game::Entities::Workers
