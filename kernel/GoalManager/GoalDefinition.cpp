/*
 * Reads a level's goal definitions as INI texts and reports the first one the game refuses, with
 * its index and the reason. Check wraps and parses each text through Read, then hands its section
 * to Fault, which picks the rules by the goal's type. No state is kept between calls.
 */
#include "kernel/GoalManager/GoalDefinition.h"

#include <fmt/format.h>

namespace Game::Managers::GoalManager {

namespace {

using Configuration::IniSection;

// A "count" that must be within range when it is a whole number; `required` refuses one that is not.
std::optional<std::string> CountFault(const IniSection& definition, bool required) {
  int32_t count = 0;
  const bool whole = definition["count"].TryConvertInt(count);
  // Text that is no whole number passes here when the count is optional, while 0 or 100001 goes on
  // to the range test and is refused either way.
  if (!whole && !required) return std::nullopt;
  if (whole && count >= 1 && count <= GoalDefinition::MaxCount) return std::nullopt;
  return fmt::format("\"count\" must be a whole number from 1 to {}, not \"{}\"", GoalDefinition::MaxCount,
                     definition["count"].GetString());
}

}  // namespace

Configuration::IniFile GoalDefinition::Read(std::string_view text) {
  Configuration::IniFile ini;
  // The section line has to come first, because Check looks the keys up under "tmp".
  std::string whole = "[tmp]\n";
  whole += text;
  ini.LoadText(whole);
  return ini;
}

std::optional<Entities::Enums::EResourceType> GoalDefinition::ParseResourceType(std::string_view name) {
  // ASCII names: the INI comparer's folding matches them regardless of case.
  for (const auto& [typeName, type] : Entities::Enums::ResourceTypeNames())
    if (Configuration::IniFile::DefaultComparer.Equals(typeName, name)) return type;
  return std::nullopt;
}

std::optional<std::string> GoalDefinition::Fault(const IniSection& definition) {
  // The type is compared exactly, so "Count" meets none of the rules and is not refused, although
  // a resource name may differ in case.
  const std::string type = definition["type"].GetString();
  if (type == "count") {
    const std::string resource = definition["resource"].GetString();
    if (!ParseResourceType(resource)) return fmt::format("\"resource\" \"{}\" is no resource type", resource);
    return CountFault(definition, false);
  }
  if (type == "event") return CountFault(definition, true);
  if (type == "task") return CountFault(definition, false);
  return std::nullopt;
}

std::optional<GoalDefinition::Refusal> GoalDefinition::Check(const std::vector<std::string>& definitions) {
  for (size_t i = 0; i < definitions.size(); ++i) {
    // Declared outside the try because `definition` refers into it after that block has ended.
    Configuration::IniFile ini;
    try {
      ini = Read(definitions[i]);
    } catch (const Configuration::IniLimitError& e) {
      return Refusal{i, e.what()};
    }
    const IniSection& definition = ini["tmp"];
    if (!definition.ContainsKey("type")) return std::nullopt;
    if (auto fault = Fault(definition)) return Refusal{i, std::move(*fault)};
  }
  return std::nullopt;
}

}  // namespace Game::Managers::GoalManager
