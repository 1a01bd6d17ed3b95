#pragma once
#include <cstdint>

namespace Game::UI {

// The side of an object where a hint or the tutorial arrow stands.
enum class EHintPositionType : int32_t { Up = 0, Right = 1, Down = 2, Left = 3 };

}  // namespace Game::UI
