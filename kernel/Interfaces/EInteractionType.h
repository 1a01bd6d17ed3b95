#pragma once
#include <cstdint>

namespace Game::Entities::Enums {

// The work animation a worker plays at an object (no values 6 to 9).
enum class EInteractionType : int32_t { Gathering = 0, Club = 1, Dig = 2, Axe = 3, Build = 4, Button = 5, None = 10 };

}  // namespace Game::Entities::Enums
