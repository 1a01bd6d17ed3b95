#pragma once
#include "kernel/BoosterManager/BoosterType.h"

namespace Game::Managers::BoosterManager::Signals {

// A selected booster was spent and is to be applied to the level.
struct BoosterAppliedSignal {
  ::Game::Managers::BoosterManager::BoosterType BoosterType = ::Game::Managers::BoosterManager::BoosterType::None;
};

}  // namespace Game::Managers::BoosterManager::Signals
