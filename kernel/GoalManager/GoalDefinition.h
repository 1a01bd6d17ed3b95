#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/Configuration/IniFile.h"
#include "kernel/Interfaces/ResourceStack.h"

namespace Game::Managers::GoalManager {

// How one goal definition of a level (an INI text such as "type=count\nresource=Food\ncount=6")
// is read, and what of it the game refuses. The level settings reader refuses a record holding a
// refused definition, the goal manager refuses one should it reach it anyway, and the content
// builder refuses it at build time: all three through these rules, with the same words.
class GoalDefinition {
 public:
  // The most a goal may ask for: units of a resource, events, objects. A goal past it could never
  // be met in a level's time (and the menus lay out one place per object a task goal names).
  static constexpr int32_t MaxCount = 100'000;

  // The text read as the section "tmp" of an INI file ("[tmp]" and a line feed before the text).
  // Throws Configuration::IniLimitError for text past the INI reader's bounds.
  static Configuration::IniFile Read(std::string_view text);
  // A resource type by its name, case ignored.
  static std::optional<Entities::Enums::EResourceType> ParseResourceType(std::string_view name);
  // What the game refuses of a read definition, or none. A definition the game skips (no "type",
  // an unknown type) is not refused.
  // - "count": "resource" must name a resource type; a "count" that is a whole number must lie
  //   within 1..MaxCount (one that is not a number takes what the level's objects give).
  // - "event": "count" must be a whole number within 1..MaxCount (without one the goal would be
  //   met before the level starts).
  // - "task": a "count" that is a whole number must lie within 1..MaxCount.
  static std::optional<std::string> Fault(const Configuration::IniSection& definition);

  struct Refusal {
    size_t Index = 0;
    std::string Fault;
  };
  // The first refused definition of a level's list, read in the game's order: the list ends at
  // the first definition without a "type", so nothing after it is read or refused.
  static std::optional<Refusal> Check(const std::vector<std::string>& definitions);
};

}  // namespace Game::Managers::GoalManager
