#include "services/PackManager/LevelSettingsReader.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <utility>

#include "kernel/GoalManager/GoalDefinition.h"
#include "platform/core/FieldTable.h"
#include "platform/core/SceneDataError.h"

namespace Game::Managers::PackManager {

namespace {

using Engine::FieldReader;
using Engine::FieldTable;
using Entities::ResourceStack;
using Entities::Enums::EResourceEffectType;
using Entities::Enums::EResourceType;
using LevelSettingsManager::LevelSettings;
using SpellManager::ESpellType;
using SpellManager::SpellLevelSettings;

template <typename E>
std::vector<std::pair<std::string_view, E>> NamesOf(int count) {
  // The names live as long as the program: ToString gives fresh strings, so keep them.
  static const std::vector<std::string> names = [count] {
    std::vector<std::string> all;
    for (int i = 0; i < count; ++i) all.push_back(ToString(static_cast<E>(i)));
    return all;
  }();
  std::vector<std::pair<std::string_view, E>> table;
  for (int i = 0; i < count; ++i) table.emplace_back(names[i], static_cast<E>(i));
  return table;
}

const auto& ResourceNames() {
  static const auto names = NamesOf<EResourceType>(9);
  return names;
}
const auto& EffectNames() {
  static const auto names = NamesOf<EResourceEffectType>(9);
  return names;
}
const auto& SpellNames() {
  static const auto names = NamesOf<ESpellType>(4);
  return names;
}

// A start stack; its enumerations by the names the game gives them.
ResourceStack ReadStack(const FieldReader& fields) {
  ResourceStack stack;
  stack.ResourceCount = fields.Int("ResourceCount", stack.ResourceCount);
  stack.ResourceType = fields.Enum("ResourceType", stack.ResourceType, ResourceNames());
  stack.EffectType = fields.Enum("EffectType", stack.EffectType, EffectNames());
  if (stack.ResourceCount < 0) fields.Fail("ResourceCount", "is a negative count");
  return stack;
}

SpellLevelSettings ReadSpell(const FieldReader& fields) {
  SpellLevelSettings spell;
  spell.SpellType = fields.Enum("SpellType", spell.SpellType, SpellNames());
  spell.Value = fields.Int("Value", spell.Value);
  return spell;
}

// Calls `read` with a reader of each element of an array field, named "Key[i]".
template <typename F>
void ReadElements(const FieldReader& fields, std::string_view key, F read) {
  if (!fields.Has(key)) return;
  const nlohmann::json& array = fields.Raw(key);
  if (!array.is_array()) fields.Fail(key, "expected an array");
  for (size_t i = 0; i < array.size(); ++i) {
    const std::string element = fmt::format("{}[{}]", key, i);
    if (!array[i].is_object()) fields.Fail(element, "expected an object");
    read(FieldReader(array[i], fields.Where() + " field \"" + element + "\"", nullptr, nullptr));
  }
}

// What the table cannot say: the arrays of records and enumerations, and the checks across fields.
void AfterRead(LevelSettings& settings, const FieldReader& fields) {
  ReadElements(fields, "ResourcesOnStart",
               [&](const FieldReader& stack) { settings.ResourcesOnStart.push_back(ReadStack(stack)); });
  if (fields.Has("VisibleResourceTypes")) {
    const nlohmann::json& types = fields.Raw("VisibleResourceTypes");
    if (!types.is_array()) fields.Fail("VisibleResourceTypes", "expected an array");
    for (size_t i = 0; i < types.size(); ++i) {
      const std::string element = fmt::format("VisibleResourceTypes[{}]", i);
      if (!types[i].is_string()) fields.Fail(element, "expected a string");
      const auto& names = ResourceNames();
      auto found = std::find_if(names.begin(), names.end(), [&](const auto& n) { return n.first == types[i]; });
      if (found == names.end()) fields.Fail(element, "unknown value \"" + types[i].get<std::string>() + "\"");
      settings.VisibleResourceTypes.push_back(found->second);
    }
  }
  ReadElements(fields, "SpellsOnLevel",
               [&](const FieldReader& spell) { settings.SpellsOnLevel.push_back(ReadSpell(spell)); });
  if (settings.FailCount < 0) fields.Fail("FailCount", "is a negative count");
  if (settings.PredictedFailCount < 0) fields.Fail("PredictedFailCount", "is a negative count");
  // A level without time would be won with every star at once; the stars need
  // 0 <= SilverTime <= GoldTime < FullTime.
  if (settings.FullTime <= 0) fields.Fail("FullTime", fmt::format("{} is not above 0", settings.FullTime));
  if (settings.GoldTime >= settings.FullTime)
    fields.Fail("GoldTime", fmt::format("{} is not below the full time {}", settings.GoldTime, settings.FullTime));
  if (settings.GoldTime < 0) fields.Fail("GoldTime", "is a negative time");
  if (settings.SilverTime > settings.GoldTime)
    fields.Fail("SilverTime", fmt::format("{} is above the gold time {}", settings.SilverTime, settings.GoldTime));
  if (settings.SilverTime < 0) fields.Fail("SilverTime", "is a negative time");
  if (auto refusal = GoalManager::GoalDefinition::Check(settings.GoalDefinitions))
    fields.Fail(fmt::format("GoalDefinitions[{}]", refusal->Index), refusal->Fault);
}

// The record's fields in their authored order; every one of them is expected in a pack record.
const FieldTable<LevelSettings>& LevelFields() {
  static const FieldTable<LevelSettings> table{
      {
          {"FailCount", &LevelSettings::FailCount},
          {"FullTime", &LevelSettings::FullTime},
          {"GoalDefinitions", &LevelSettings::GoalDefinitions},
          {"GoldTime", &LevelSettings::GoldTime},
          {"SilverTime", &LevelSettings::SilverTime},
          {"Level", &LevelSettings::Level},
          {"PredictedFailCount", &LevelSettings::PredictedFailCount},
      },
      AfterRead};
  return table;
}

// The keys of the table above and of its AfterRead step, for the missing-field warnings.
constexpr std::string_view Keys[] = {"FailCount",  "FullTime",           "GoalDefinitions",  "GoldTime",
                                     "SilverTime", "Level",              "PredictedFailCount", "ResourcesOnStart",
                                     "VisibleResourceTypes", "SpellsOnLevel"};
constexpr std::string_view IntKeys[] = {"FailCount", "FullTime", "GoldTime", "SilverTime", "Level",
                                        "PredictedFailCount"};

}  // namespace

std::optional<LevelSettings> LevelSettingsReader::Read(const nlohmann::json& record, int level, std::string& error,
                                                       std::vector<std::string>* warnings) {
  const std::string where = fmt::format("LevelSettings of level {}", level);
  if (!record.is_object() || record.value("type", nlohmann::json()) != "LevelSettings") {
    error = where + ": not a LevelSettings record";
    return std::nullopt;
  }
  try {
    const FieldReader fields(record, where, nullptr, nullptr);
    // The reader takes any whole number; a record's numbers are 32-bit.
    for (std::string_view key : IntKeys) {
      if (!fields.Has(key)) continue;
      const nlohmann::json& value = fields.Raw(key);
      const bool fits = value.is_number_unsigned() ? value.get<uint64_t>() <= uint64_t{INT32_MAX}
                        : value.is_number_integer()
                            ? value.get<int64_t>() >= INT32_MIN && value.get<int64_t>() <= INT32_MAX
                            : true;
      if (!fits) fields.Fail(key, "expected a 32-bit integer");
    }
    LevelSettings settings;
    LevelFields().Read(settings, fields);
    // The game takes the record for the level it asked for: one naming another would be played
    // and recorded as the wrong level. One that names none is the level it was asked for.
    if (!fields.Has("Level")) settings.Level = level;
    if (settings.Level != level) fields.Fail("Level", fmt::format("{} is not this record's level {}", settings.Level, level));
    if (warnings) {
      for (std::string_view key : Keys)
        if (!fields.Has(key)) warnings->push_back(where + " field \"" + std::string(key) + "\": missing; it takes its default");
    }
    return settings;
  } catch (const Engine::SceneDataError& e) {
    error = e.what();
    return std::nullopt;
  }
}

}  // namespace Game::Managers::PackManager
