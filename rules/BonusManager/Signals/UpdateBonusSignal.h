#pragma once
#include "rules/BonusManager/BonusType.h"

namespace Game::Managers::BonusManager::Signals {

// A bonus should check its availability again.
struct UpdateBonusSignal {
  ::Game::Managers::BonusManager::BonusType BonusType = ::Game::Managers::BonusManager::BonusType::Acceleration;
};

}  // namespace Game::Managers::BonusManager::Signals
