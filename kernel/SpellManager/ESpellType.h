#pragma once
#include <cstdint>
#include <string>

namespace Game::Managers::SpellManager {

// The level's timed powers, one of each at most per level.
enum class ESpellType : int32_t {
  Acceleration = 0,
  AdditionalResources = 1,
  AdditionalWorker = 2,
  BonusResources = 3,
};

// The enumeration name ("AdditionalWorker"); the number for a value outside it.
std::string ToString(ESpellType type);

}  // namespace Game::Managers::SpellManager
