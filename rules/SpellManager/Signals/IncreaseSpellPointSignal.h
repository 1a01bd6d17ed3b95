#pragma once

namespace Game::Managers::SpellManager::Signals {

// Points for the spell bar: a collected star, or an object state that restores spell points.
struct IncreaseSpellPointSignal {
  int Point = 0;
};

}  // namespace Game::Managers::SpellManager::Signals
