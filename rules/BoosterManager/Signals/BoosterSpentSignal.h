#pragma once
#include "kernel/BoosterManager/BoosterType.h"

namespace Game::Managers::BoosterManager::Signals {

// A booster of that kind was spent at a level start.
struct BoosterSpentSignal {
  ::Game::Managers::BoosterManager::BoosterType BoosterType = ::Game::Managers::BoosterManager::BoosterType::None;
};

}  // namespace Game::Managers::BoosterManager::Signals
