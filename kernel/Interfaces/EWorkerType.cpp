/*
 * Turns a worker type into its name by using the numeric value as an index into a table in
 * enumeration order: 7 gives "Villager", while 9 gives "9".
 */
#include "kernel/Interfaces/EWorkerType.h"

#include <array>
#include <string_view>

namespace Game::Entities::Enums {

std::string ToString(EWorkerType type) {
  static constexpr std::array<std::string_view, 9> names{
      "Worker", "MainHero", "MainHeroZarozido", "DinosaurHungry", "Player", "DroppableWorker", "Cloud", "Villager",
      "Zarozido"};
  const auto index = static_cast<int32_t>(type);
  if (index >= 0 && index < static_cast<int32_t>(names.size())) return std::string(names[static_cast<size_t>(index)]);
  return std::to_string(index);
}

}  // namespace Game::Entities::Enums
