#pragma once
#include "kernel/BonusManager/BonusType.h"

namespace Game::Managers::BonusManager::Signals {

// The bonus was used: the hammer applied to an object, or the cancel stack acted.
struct StopBonusSignal {
  ::Game::Managers::BonusManager::BonusType BonusType = ::Game::Managers::BonusManager::BonusType::Acceleration;
};

}  // namespace Game::Managers::BonusManager::Signals
