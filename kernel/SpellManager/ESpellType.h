#pragma once
#include <cstdint>

namespace Game::Managers::SpellManager {

// The level's timed powers, one of each at most per level.
enum class ESpellType : int32_t {
  Acceleration = 0,
  AdditionalResources = 1,
  AdditionalWorker = 2,
  BonusResources = 3,
};

}  // namespace Game::Managers::SpellManager
