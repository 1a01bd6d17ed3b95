#pragma once
#include "rules/BonusManager/BonusType.h"

namespace Game::Managers::BonusManager::Signals {

// The player used a bonus.
struct StartBonusSignal {
  ::Game::Managers::BonusManager::BonusType BonusType = ::Game::Managers::BonusManager::BonusType::Acceleration;
};

}  // namespace Game::Managers::BonusManager::Signals
