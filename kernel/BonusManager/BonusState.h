#pragma once
#include <cstdint>

namespace Game::Managers::BonusManager {

// A bonus is armed (the hammer) or in progress (the cancel) while Start. Stored by value.
enum class BonusState : int32_t { Stop = 0, Start = 1 };

}  // namespace Game::Managers::BonusManager
