#pragma once
#include "kernel/BonusManager/BonusType.h"

namespace Game::Managers::BonusManager::Signals {

// A hammer was spent.
struct BonusSpentSignal {
  ::Game::Managers::BonusManager::BonusType BonusType = ::Game::Managers::BonusManager::BonusType::Acceleration;
};

}  // namespace Game::Managers::BonusManager::Signals
