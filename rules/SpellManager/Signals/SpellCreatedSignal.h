#pragma once
#include "kernel/SpellManager/SpellLevelSettings.h"

namespace Game::Managers::SpellManager::Signals {

// The level offers this spell: the spell bar adds its button.
struct SpellCreatedSignal {
  SpellLevelSettings Settings;
};

}  // namespace Game::Managers::SpellManager::Signals
