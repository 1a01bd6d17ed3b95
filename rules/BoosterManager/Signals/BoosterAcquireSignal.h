#pragma once
#include "kernel/BoosterManager/BoosterType.h"

namespace Game::Managers::BoosterManager::Signals {

// Boosters of that kind were added.
struct BoosterAcquireSignal {
  ::Game::Managers::BoosterManager::BoosterType BoosterType = ::Game::Managers::BoosterManager::BoosterType::None;
};

}  // namespace Game::Managers::BoosterManager::Signals
