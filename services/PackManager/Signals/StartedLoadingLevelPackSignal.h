#pragma once
#include <cstdint>

namespace Game::Managers::PackManager::Signals {

// The download of a pack has started (once per pack, not per attempt).
struct StartedLoadingLevelPackSignal {
  int32_t Number = 0;
};

}  // namespace Game::Managers::PackManager::Signals
