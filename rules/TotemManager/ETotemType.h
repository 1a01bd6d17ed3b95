#pragma once
#include <cstdint>
#include <string>

namespace Game::Managers::TotemManager {

// What a totem speeds up: the workers' walking, or their work and the interaction bars.
enum class ETotemType : int32_t {
  Speed = 0,
  Interact = 1,
};

// The enumeration name ("Speed"); a value outside it throws.
std::string ToString(ETotemType type);

}  // namespace Game::Managers::TotemManager
