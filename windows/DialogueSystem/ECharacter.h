#pragma once
#include <cstdint>

namespace Game::Systems::DialogueSystem {

// The side of the dialogue window whose character speaks a line.
enum class ECharacter : int32_t { Left = 0, Right = 1 };

}  // namespace Game::Systems::DialogueSystem
