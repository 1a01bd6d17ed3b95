#pragma once
#include "rules/BonusManager/BonusType.h"

namespace Game::Managers::BonusManager::Signals {

// A bonus has ended.
struct StopBonusSignal {
  ::Game::Managers::BonusManager::BonusType BonusType = ::Game::Managers::BonusManager::BonusType::Acceleration;
};

}  // namespace Game::Managers::BonusManager::Signals
