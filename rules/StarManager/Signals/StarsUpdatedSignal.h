#pragma once
#include <cstdint>

namespace Game::Managers::StarManager::Signals {

// The star balance (toward the star chest) after a change.
struct StarsUpdatedSignal {
  int32_t Count = 0;
};

}  // namespace Game::Managers::StarManager::Signals
