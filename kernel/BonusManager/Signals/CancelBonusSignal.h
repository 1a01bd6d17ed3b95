#pragma once
#include "kernel/BonusManager/Signals/StopBonusSignal.h"

namespace Game::Managers::BonusManager::Signals {

// Disarm a bonus without spending it.
struct CancelBonusSignal : StopBonusSignal {};

}  // namespace Game::Managers::BonusManager::Signals
