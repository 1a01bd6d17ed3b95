#pragma once
#include "kernel/BonusManager/BonusType.h"

namespace Game::Managers::BonusManager::Signals {

// The player activates a bonus (the HUD slot).
struct StartBonusSignal {
  ::Game::Managers::BonusManager::BonusType BonusType = ::Game::Managers::BonusManager::BonusType::Acceleration;
};

}  // namespace Game::Managers::BonusManager::Signals
