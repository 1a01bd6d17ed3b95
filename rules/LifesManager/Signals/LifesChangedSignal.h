#pragma once
#include <cstdint>

namespace Game::Managers::LifesManager::Signals {

// The lives now; INT32_MAX while the lives are infinite.
struct LifesChangedSignal {
  int32_t Count = 0;
};

}  // namespace Game::Managers::LifesManager::Signals
