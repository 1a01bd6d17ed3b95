#pragma once
#include "kernel/SpellManager/ESpellType.h"

namespace Game::Managers::SpellManager::Signals {

// A spell was cast and its effect begins; `Value` is its balance value.
struct SpellStartedSignal {
  ESpellType SpellType = ESpellType::Acceleration;
  float Value = 0;
};

}  // namespace Game::Managers::SpellManager::Signals
