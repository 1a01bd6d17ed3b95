/*
 * Turns hint flags into text through one name table; the icon key is cut from that same text, so
 * renaming an entry changes both.
 */
#include "kernel/UIHint/UIHintType.h"

#include <array>
#include <string_view>

namespace Game::UI {

std::string ToString(UIHintType type) {
  // Bit i is the flag of value 1 << i.
  static constexpr std::array<std::string_view, 16> names{
      "Give",           "Require",          "ErrorNoFreeWorkers",  "ErrorNoFreeWorkersDouble",
      "ErrorNoFreeDinosaurs", "ErrorNoFreeMainHero", "ErrorNoWorkers", "ErrorNoPath",
      "ErrorNoPathHome", "ErrorNoResources", "ErrorNeedFood",       "NeedWater",
      "Down",           "Up",               "Left",                "Right"};
  const auto bits = static_cast<uint32_t>(type);
  // Sixteen names cover bits 0 to 15, so 65536 or a negative value leaves something after the
  // shift and prints as a plain signed number.
  if (bits == 0 || (bits >> names.size()) != 0) return std::to_string(static_cast<int32_t>(type));
  std::string text;
  for (size_t i = 0; i < names.size(); ++i) {
    if ((bits & (1u << i)) == 0) continue;
    if (!text.empty()) text += ", ";
    text += names[i];
  }
  return text;
}

std::string IconKey(UIHintType type) {
  std::string text = ToString(type);
  std::string name;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 2, ", ") == 0) {
      // Moves onto the space; the loop's own increment then passes it.
      ++i;
      continue;
    }
    name += text[i];
  }
  return name;
}

}  // namespace Game::UI
