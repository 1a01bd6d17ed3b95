#pragma once
#include <cstdint>

#include "kernel/SpellManager/ESpellType.h"

namespace Game::Managers::SpellManager {

// One spell a level offers: its type, and its cost in spell points, which is also its place on
// the spell bar (the bar holds 100).
struct SpellLevelSettings {
  ESpellType SpellType = ESpellType::Acceleration;
  int32_t Value = 0;
  friend bool operator==(const SpellLevelSettings&, const SpellLevelSettings&) = default;
};

}  // namespace Game::Managers::SpellManager
