#pragma once
#include <cstdint>

namespace Game::Components {

// The drawing layers of the map, back to front. Map entities and waypoints carry one; kept here so
// that every layer of the game can name it.
enum class EVirtualLayer : int32_t {
  Layer0 = 0,
  Layer1 = 1,
  Layer2 = 2,
  Layer3 = 3,
  Layer4 = 4,
  Layer5 = 5,
  Layer6 = 6,
  Layer7 = 7,
  Layer8 = 8,
  Layer9 = 9,
  Layer10 = 10,
};

}  // namespace Game::Components
