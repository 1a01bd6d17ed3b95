/*
 * Names a game state by using its number as an index into a table, so a new state needs its name
 * at the matching place and the array size raised with it; 15 or -1 gives the number itself.
 */
#include "kernel/GameManager/GameState.h"

#include <array>
#include <string_view>

namespace Game::Managers::GameManager {

std::string ToString(GameState state) {
  static constexpr std::array<std::string_view, 15> names{
      "Empty",   "Splash",          "InitLoading", "Menu",     "LevelLoading",
      "Map",     "BoosterApplying", "PreGameplay", "Gameplay", "GameOver",
      "Victory", "Comics",          "Cabinet",     "Puzzle",   "Title"};
  auto index = static_cast<int32_t>(state);
  if (index >= 0 && index < static_cast<int32_t>(names.size())) return std::string(names[static_cast<size_t>(index)]);
  return std::to_string(index);
}

}  // namespace Game::Managers::GameManager
