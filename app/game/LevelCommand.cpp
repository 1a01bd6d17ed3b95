/*
 * Turns text into a level number strictly, and a list of levels into text.
 */
#include "app/game/LevelCommand.h"

#include <charconv>

namespace Game {

std::optional<int> LevelCommand::ParseNumber(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [at, error] = std::from_chars(text.data(), end, value);
  // The number must fill the whole text: "12a" stops at the a, and "+5" or " 5" fails outright.
  if (text.empty() || error != std::errc() || at != end) return std::nullopt;
  return value;
}

std::string LevelCommand::ListLevels(const std::vector<int>& levels) {
  if (levels.empty()) return "none";
  std::string text;
  for (int level : levels) {
    if (!text.empty()) text += ", ";
    text += std::to_string(level);
  }
  return text;
}

}  // namespace Game
