#pragma once
#include <cstdint>

namespace Game::Managers::SpellManager::Signals {

// Spell points handed out by an object (a collected star, a restored spell or time source): the
// bar fills by them in a short animation.
struct IncreaseSpellPointSignal {
  int32_t Point = 0;
};

}  // namespace Game::Managers::SpellManager::Signals
