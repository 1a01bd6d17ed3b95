#pragma once
#include <cstdint>

namespace Game::Managers::BoosterManager {

// The boosters a player can take into a level. Stored in the saves by value.
enum class BoosterType : int32_t {
  None = 0,
  Acceleration = 1,
  StartPack = 2,
  UpgradeBuildings = 3,
};

}  // namespace Game::Managers::BoosterManager
