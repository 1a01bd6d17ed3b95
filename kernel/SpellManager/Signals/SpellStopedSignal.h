#pragma once
#include "kernel/SpellManager/ESpellType.h"

namespace Game::Managers::SpellManager::Signals {

// A spell's time is up and its effect ends.
struct SpellStopedSignal {
  ESpellType SpellType = ESpellType::Acceleration;
};

}  // namespace Game::Managers::SpellManager::Signals
