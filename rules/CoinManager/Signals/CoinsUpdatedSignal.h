#pragma once
#include <cstdint>

namespace Game::Managers::CoinManager::Signals {

// The coin balance after a change.
struct CoinsUpdatedSignal {
  int32_t Count = 0;
};

}  // namespace Game::Managers::CoinManager::Signals
