#include "kernel/Interfaces/ResourceStack.h"

#include <array>
#include <string_view>

namespace Game::Entities::Enums {

std::string ToString(EResourceType type) {
  static constexpr std::array<std::string_view, 9> names{"Food",   "Wood",      "Gold",      "HardGem", "ToolBox",
                                                         "Time",   "Potion",    "Magiclock", "SpellPoint"};
  const auto index = static_cast<int32_t>(type);
  if (index >= 0 && index < static_cast<int32_t>(names.size())) return std::string(names[static_cast<size_t>(index)]);
  return std::to_string(index);
}

// The two enumerations share names and values.
std::string ToString(EResourceEffectType type) { return ToString(static_cast<EResourceType>(type)); }

}  // namespace Game::Entities::Enums
