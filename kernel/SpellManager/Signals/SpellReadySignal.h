#pragma once
#include "kernel/SpellManager/ESpellType.h"

namespace Game::Managers::SpellManager::Signals {

// A spell button became castable.
struct SpellReadySignal {
  ESpellType SpellType = ESpellType::Acceleration;
};

}  // namespace Game::Managers::SpellManager::Signals
