#pragma once
#include <cstdint>

namespace Game::Managers::SpellManager::Signals {

// A cast spell's cost leaves the bar in a short animation.
struct DecreaseSpellPointSignal {
  int32_t Point = 0;
};

}  // namespace Game::Managers::SpellManager::Signals
