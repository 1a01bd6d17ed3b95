/*
 * Turns a booster type into its name, which also serves as the icon key.
 */
#include "kernel/BoosterManager/BoosterPlayerSettings.h"

namespace Game::Managers::BoosterManager {

std::string ToString(BoosterType type) {
  switch (type) {
    case BoosterType::None: return "None";
    case BoosterType::Acceleration: return "Acceleration";
    case BoosterType::StartPack: return "StartPack";
    case BoosterType::UpgradeBuildings: return "UpgradeBuildings";
  }
  // Reached by a value outside the enumeration: 7 gives "7".
  return std::to_string(static_cast<int32_t>(type));
}

std::string BoosterPlayerSettings::Icon() const { return ToString(Type); }

}  // namespace Game::Managers::BoosterManager
