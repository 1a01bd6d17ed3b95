#include "services/PackManager/LevelSettingsReader.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <stdexcept>

namespace Game::Managers::PackManager {

namespace {

using Entities::ResourceStack;
using Entities::Enums::EResourceEffectType;
using Entities::Enums::EResourceType;
using LevelSettingsManager::LevelSettings;
using SpellManager::ESpellType;
using SpellManager::SpellLevelSettings;

// A fault of one field; `where` names it ("ResourcesOnStart[1].ResourceType").
struct FieldError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  throw FieldError("\"" + where + "\" " + what);
}

void ReadInt(const nlohmann::json& object, const char* key, const std::string& where, int32_t& value) {
  auto found = object.find(key);
  if (found == object.end()) return;
  const bool fits = found->is_number_unsigned()  ? found->get<uint64_t>() <= uint64_t{INT32_MAX}
                    : found->is_number_integer() ? found->get<int64_t>() >= INT32_MIN && found->get<int64_t>() <= INT32_MAX
                                                 : false;
  if (!fits) Fail(where + key, "must be a whole number");
  value = found->get<int32_t>();
}

// An enumeration value by its name, for enumerations numbered 0 to count − 1.
template <typename E>
E ReadName(const nlohmann::json& value, int count, const std::string& where) {
  if (value.is_string()) {
    const std::string& name = value.get_ref<const std::string&>();
    for (int i = 0; i < count; ++i)
      if (ToString(static_cast<E>(i)) == name) return static_cast<E>(i);
    Fail(where, "has no value named \"" + name + "\"");
  }
  Fail(where, "must be a name");
}

template <typename E>
void ReadNameField(const nlohmann::json& object, const char* key, int count, const std::string& where, E& value) {
  auto found = object.find(key);
  if (found != object.end()) value = ReadName<E>(*found, count, where + key);
}

// Calls `read(element, "Key[i]")` for each element of an array field.
template <typename F>
void ReadArray(const nlohmann::json& object, const char* key, F read) {
  auto found = object.find(key);
  if (found == object.end()) return;
  if (!found->is_array()) Fail(key, "must be an array");
  for (size_t i = 0; i < found->size(); ++i) read((*found)[i], std::string(key) + "[" + std::to_string(i) + "]");
}

void ExpectObject(const nlohmann::json& value, const std::string& where) {
  if (!value.is_object()) Fail(where, "must be an object");
}

constexpr int ResourceTypeCount = 9;
constexpr int SpellTypeCount = 4;

LevelSettings ReadRecord(const nlohmann::json& record) {
  LevelSettings settings;
  ReadInt(record, "FailCount", "", settings.FailCount);
  ReadInt(record, "FullTime", "", settings.FullTime);
  ReadInt(record, "GoldTime", "", settings.GoldTime);
  ReadInt(record, "SilverTime", "", settings.SilverTime);
  ReadInt(record, "Level", "", settings.Level);
  ReadInt(record, "PredictedFailCount", "", settings.PredictedFailCount);
  ReadArray(record, "GoalDefinitions", [&](const nlohmann::json& goal, const std::string& where) {
    if (!goal.is_string()) Fail(where, "must be an INI text");
    settings.GoalDefinitions.push_back(goal.get<std::string>());
  });
  ReadArray(record, "ResourcesOnStart", [&](const nlohmann::json& entry, const std::string& where) {
    ExpectObject(entry, where);
    ResourceStack stack;
    ReadInt(entry, "ResourceCount", where + ".", stack.ResourceCount);
    ReadNameField(entry, "ResourceType", ResourceTypeCount, where + ".", stack.ResourceType);
    ReadNameField(entry, "EffectType", ResourceTypeCount, where + ".", stack.EffectType);
    settings.ResourcesOnStart.push_back(stack);
  });
  ReadArray(record, "VisibleResourceTypes", [&](const nlohmann::json& entry, const std::string& where) {
    settings.VisibleResourceTypes.push_back(ReadName<EResourceType>(entry, ResourceTypeCount, where));
  });
  ReadArray(record, "SpellsOnLevel", [&](const nlohmann::json& entry, const std::string& where) {
    ExpectObject(entry, where);
    SpellLevelSettings spell;
    ReadNameField(entry, "SpellType", SpellTypeCount, where + ".", spell.SpellType);
    ReadInt(entry, "Value", where + ".", spell.Value);
    settings.SpellsOnLevel.push_back(spell);
  });
  return settings;
}

}  // namespace

std::optional<LevelSettings> LevelSettingsReader::Read(const nlohmann::json& record, std::string& error) {
  const auto type = record.find("type");
  if (type == record.end() || *type != "LevelSettings") {
    error = "not a LevelSettings record";
    return std::nullopt;
  }
  try {
    return ReadRecord(record);
  } catch (const FieldError& e) {
    error = e.what();
    return std::nullopt;
  }
}

}  // namespace Game::Managers::PackManager
