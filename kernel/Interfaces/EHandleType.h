#pragma once
#include <cstdint>

namespace Game::Entities::Enums {

// How the player gives an object its order: by tapping it, or by dragging a worker onto it.
enum class EHandleType : int32_t { Tap = 0, DragAndDrop = 1 };

}  // namespace Game::Entities::Enums
