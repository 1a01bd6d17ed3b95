#pragma once
#include <cstdint>

namespace Game::Managers::LevelSettingsManager::Signals {

// A new current level was stored (the map's buttons, the briefing): load its settings. The level
// manager reads the stored level, not `Level`.
struct LevelSettingsUpdatedSignal {
  int32_t Level = 0;
};

}  // namespace Game::Managers::LevelSettingsManager::Signals
