#pragma once
#include <cstdint>

namespace Game::Managers::PackManager::Signals {

// Both bundles of a pack are loaded.
struct LoadedLevelPackSignal {
  int32_t Number = 0;
};

}  // namespace Game::Managers::PackManager::Signals
