#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Game {

// "--level N" on the game's command line: once the menu is up, level N starts as the menu's play
// button starts a level, provided a pack on the device holds it.
struct LevelCommand {
  // N as written: decimal digits, optionally after a minus sign, within int; none for anything
  // else (a usage error).
  static std::optional<int> ParseNumber(std::string_view text);
  // The levels as a reader wants them: "0, 1, 2", or "none".
  static std::string ListLevels(const std::vector<int>& levels);
};

}  // namespace Game
