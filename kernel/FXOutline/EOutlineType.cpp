/*
 * Turns the outline enumerations into text by using the value as an index into a table of names,
 * so each table must keep the order of its enumeration's numbers.
 */
#include "kernel/FXOutline/EOutlineType.h"

#include <array>
#include <string_view>

namespace Game::Effects {

namespace {

template <size_t N>
std::string NameOf(const std::array<std::string_view, N>& names, int32_t index) {
  // A value such as 3 or -1 lies outside the three names and comes back as "3" or "-1".
  if (index >= 0 && index < static_cast<int32_t>(N)) return std::string(names[static_cast<size_t>(index)]);
  return std::to_string(index);
}

}  // namespace

std::string ToString(EOutlineType type) {
  static constexpr std::array<std::string_view, 3> names{"Red", "Green", "Gold"};
  return NameOf(names, static_cast<int32_t>(type));
}

std::string ToString(EOutlineThickness thickness) {
  static constexpr std::array<std::string_view, 3> names{"Thin", "Fat", "Middle"};
  return NameOf(names, static_cast<int32_t>(thickness));
}

}  // namespace Game::Effects
