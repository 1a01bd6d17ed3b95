#pragma once
#include <cstdint>

namespace Game::Managers::GameManager {

// Stored per profile; the timer rules and restore times read it.
enum class EGameDifficulty : int32_t { Challenge = 0, Hard = 1, Relax = 2 };

}  // namespace Game::Managers::GameManager
