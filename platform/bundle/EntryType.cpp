/*
 * Maps entry types to their manifest names and back by scanning one shared table, so both
 * directions always agree.
 */
#include "platform/bundle/EntryType.h"

#include <array>
#include <stdexcept>
#include <utility>

namespace Bundle {

namespace {
constexpr std::array<std::pair<EntryType, std::string_view>, 6> Names{{
    {EntryType::Binary, "binary"},
    {EntryType::Scene, "scene"},
    {EntryType::Record, "record"},
    {EntryType::Atlas, "atlas"},
    {EntryType::Texture, "texture"},
    {EntryType::AudioClip, "audio"},
}};
}  // namespace

std::string_view EntryTypeName(EntryType type) {
  for (auto& [t, name] : Names)
    if (t == type) return name;
  // Reached only by a value missing from Names, so a new EntryType needs a row there.
  throw std::logic_error("Code should not be reached");
}

std::optional<EntryType> ParseEntryType(std::string_view name) {
  for (auto& [t, n] : Names)
    if (n == name) return t;
  return std::nullopt;
}

}  // namespace Bundle
