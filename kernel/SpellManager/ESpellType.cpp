/*
 * Turns a spell type into text by using its numeric value as an index into a name table, with the
 * number itself as fallback.
 */
#include "kernel/SpellManager/ESpellType.h"

#include <array>
#include <string_view>

namespace Game::Managers::SpellManager {

std::string ToString(ESpellType type) {
  // The order must follow the enumeration's values: AdditionalWorker is 2 and takes the third
  // name.
  static constexpr std::array<std::string_view, 4> names{"Acceleration", "AdditionalResources", "AdditionalWorker",
                                                         "BonusResources"};
  const auto index = static_cast<int32_t>(type);
  if (index >= 0 && index < static_cast<int32_t>(names.size())) return std::string(names[static_cast<size_t>(index)]);
  return std::to_string(index);
}

}  // namespace Game::Managers::SpellManager
