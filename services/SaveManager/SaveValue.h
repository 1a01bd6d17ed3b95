#pragma once
#include <cstdint>
#include <string>
#include <variant>

namespace Game::Managers::SaveManager {

// One value of a storage table. Enumerations are kept as their numbers here; the stored format
// gives them their own kind.
using SaveValue = std::variant<std::monostate, bool, int32_t, float, double, std::string>;

}  // namespace Game::Managers::SaveManager
