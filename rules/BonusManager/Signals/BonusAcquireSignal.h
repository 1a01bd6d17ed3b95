#pragma once
#include "kernel/BonusManager/BonusType.h"

namespace Game::Managers::BonusManager::Signals {

// Bonuses of that kind were added.
struct BonusAcquireSignal {
  ::Game::Managers::BonusManager::BonusType BonusType = ::Game::Managers::BonusManager::BonusType::Acceleration;
};

}  // namespace Game::Managers::BonusManager::Signals
