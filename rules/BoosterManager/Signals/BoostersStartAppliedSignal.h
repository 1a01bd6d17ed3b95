#pragma once
#include <vector>

#include "kernel/BoosterManager/BoosterType.h"

namespace Game::Managers::BoosterManager::Signals {

// The booster step of a level start began. `ListBoosterType` is the handler's own list, filled
// while the state change is told; the level's applying reads it only after its first wait.
struct BoostersStartAppliedSignal {
  const std::vector<::Game::Managers::BoosterManager::BoosterType>* ListBoosterType = nullptr;
};

}  // namespace Game::Managers::BoosterManager::Signals
