/*
 * Converts achievement settings to a save record and back. ToRecord builds from the inside out:
 * each profile's achievements and spell usage become dictionaries, these go into a profile entry,
 * and the entries form a list under one root record. If a graph is passed, it shares the
 * achievement objects with that record, so a later Update changes the record itself. FromRecord
 * walks the same levels down and checks the type of each value, so one damaged part does not stop
 * the rest from being read.
 */
#include "rules/AchievementManager/AchievementRecord.h"

#include <memory>
#include <span>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "services/SaveManager/SaveClasses.h"
#include "services/SaveManager/SaveGraph.h"

namespace Game::Managers::AchievementManager {

namespace {

using Codec::Nrbf::ClassLayout;
using Codec::Nrbf::LayoutPtr;
using Codec::Nrbf::Object;
using Codec::Nrbf::ObjectPtr;
using Codec::Nrbf::PrimitiveType;
using Codec::Nrbf::TypeInfo;
using Codec::Nrbf::Value;
using SaveManager::SaveClasses;
using SaveManager::SaveGraph;
using SpellManager::ESpellType;

TypeInfo GameClass(std::string_view name) { return TypeInfo::OfClass(std::string(name), std::string(SaveClasses::Library)); }

// Returns null both for a value of another kind and for an empty object pointer, so callers need
// one check. The value keeps ownership of the object.
const Object* ObjectOf(const Value& value) {
  const auto* object = std::get_if<ObjectPtr>(&value);
  return object && *object ? object->get() : nullptr;
}

// Every record of one achievement has the same members: one layout serves them all.
const LayoutPtr& InfoLayout() {
  // The member order matters beyond the saved form: Update writes by position, with Event at 0,
  // CurrentCount at 1 and IsComplete at 2. A reordered layout needs the same change there and in
  // the values ToRecord passes to MakeObject.
  static const LayoutPtr layout = std::make_shared<const ClassLayout>(
      ClassLayout{std::string(AchievementRecord::AchievementInfoClass),
                  std::string(SaveClasses::Library),
                  {"Event", "CurrentCount", "IsComplete"},
                  {TypeInfo::OfString(), TypeInfo::OfPrimitive(PrimitiveType::Int32),
                   TypeInfo::OfPrimitive(PrimitiveType::Boolean)}});
  return layout;
}

// The value must hold exactly a T. Nothing is converted, so a missing member and a member of
// another type both give the fallback.
template <typename T>
T Field(const Object& object, std::string_view name, T fallback) {
  const Value* value = object.Find(name);
  const T* typed = value ? std::get_if<T>(value) : nullptr;
  return typed ? *typed : fallback;
}

}  // namespace

SaveManager::SaveRecord AchievementRecord::ToRecord(const AchievementManager::Settings& settings,
                                                   AchievementRecordGraph* graph) {
  std::vector<SaveManager::SaveValue> profiles;
  profiles.reserve(settings.AchievementData.size());
  // A graph that was used before loses its old places, so its indexes match the record being built
  // now.
  if (graph) graph->Profiles.clear();
  for (const auto& profile : settings.AchievementData) {
    std::vector<SaveGraph::Pair> achievements;
    achievements.reserve(profile.AchievementData.size());
    // Added even for a profile without achievements, to keep graph index and profile index equal.
    // The pointer is used only until the next round, because a further emplace_back may move the
    // elements.
    auto* places = graph ? &graph->Profiles.emplace_back() : nullptr;
    for (const auto& [id, info] : profile.AchievementData) {
      ObjectPtr object = Codec::Nrbf::MakeObject(InfoLayout(), {info.Event, info.CurrentCount, info.IsComplete});
      // Copied before the move below empties `object`; the graph and the record then point to the
      // same object. The key is the map's id, while Update searches by info.Event, so the two must
      // be equal for a place to be found.
      if (places) places->emplace(id, object);
      achievements.emplace_back(id, std::move(object));
    }
    // Taken before the call, because arguments have no fixed evaluation order and the size could
    // otherwise be read after the move.
    const auto achievementCount = static_cast<int32_t>(achievements.size());
    SaveManager::SaveRecord achievementMap = SaveGraph::MakeDictionary(
        SaveGraph::CorlibArgument("System.String"), SaveGraph::GameArgument(AchievementInfoClass), TypeInfo::OfString(),
        GameClass(AchievementInfoClass), std::move(achievements), achievementCount);
    // Spell keys are enum objects holding the number of the spell type, the form that ReadEnum
    // takes apart again in FromRecord.
    std::vector<SaveGraph::Pair> spells;
    for (const auto& [type, used] : profile.SpellUsageData)
      spells.emplace_back(SaveGraph::MakeEnum(SpellTypeClass, static_cast<int32_t>(type), true), used);
    const auto spellCount = static_cast<int32_t>(spells.size());
    SaveManager::SaveRecord spellMap = SaveGraph::MakeDictionary(
        SaveGraph::GameArgument(SpellTypeClass), SaveGraph::CorlibArgument("System.Boolean"), GameClass(SpellTypeClass),
        TypeInfo::OfPrimitive(PrimitiveType::Boolean), std::move(spells), spellCount);
    SaveManager::SaveRecord entry = SaveGraph::MakeRecord(ProfileInfoClass);
    // The member types are taken from the class names of the dictionaries just built, so the
    // declared type cannot differ from the stored object.
    entry->Add("ProfileName", TypeInfo::OfString(), profile.ProfileName)
        .Add("AchievementData", TypeInfo::OfSystemClass(achievementMap->ClassName()), achievementMap)
        .Add("SpellUsageData", TypeInfo::OfSystemClass(spellMap->ClassName()), spellMap);
    profiles.emplace_back(std::move(entry));
  }
  const auto count = static_cast<int32_t>(profiles.size());
  SaveManager::SaveRecord list = SaveGraph::MakeRecordList(ProfileInfoClass, std::move(profiles), count);
  SaveManager::SaveRecord record = SaveGraph::MakeRecord(SaveClasses::AchievementManagerSettings);
  record->Add("AchievementData", TypeInfo::OfSystemClass(list->ClassName()), list);
  return record;
}

// An index past the last profile or an unknown event returns false and changes nothing.
bool AchievementRecord::Update(AchievementRecordGraph& graph, size_t profile,
                               const AchievementManager::AchievementInfo& info) {
  if (profile >= graph.Profiles.size()) return false;
  auto place = graph.Profiles[profile].find(info.Event);
  if (place == graph.Profiles[profile].end()) return false;
  std::span<Value> values = place->second->Values();
  // Positions follow InfoLayout. With stored values {id, 4, false}, an info of 5 and true leaves
  // {id, 5, true}; the event stays, as it was the search key.
  values[1] = info.CurrentCount;
  values[2] = info.IsComplete;
  return true;
}

AchievementManager::Settings AchievementRecord::FromRecord(const SaveManager::SaveRecord& record, Engine::ILog& log) {
  AchievementManager::Settings settings;
  // A fresh profile ends here without a warning; only a record that has members but no readable
  // list is reported.
  if (!record || record->MemberCount() == 0) return settings;
  const Value* list = record->Find("AchievementData");
  std::optional<std::vector<Value>> items = list ? SaveGraph::ReadList(*list) : std::nullopt;
  if (!items) {
    log.Warning("Saved record \"achievements\": \"AchievementData\" is not a List<ProfileInfo>; no records are read");
    return settings;
  }
  for (const Value& item : *items) {
    const Object* entry = ObjectOf(item);
    // A skipped entry takes no place in the result: if the second of three is unreadable, the
    // third gets index 1.
    if (!entry) continue;
    AchievementManager::ProfileInfo profile;
    profile.ProfileName = Field<std::string>(*entry, "ProfileName", "");
    if (const Value* map = entry->Find("AchievementData"))
      if (auto pairs = SaveGraph::ReadDictionary(*map))
        for (const auto& [key, value] : *pairs) {
          // A pair needs a string key and an object as value; otherwise only this pair is dropped.
          const auto* id = std::get_if<std::string>(&key);
          const Object* info = ObjectOf(value);
          if (!id || !info) continue;
          int32_t current = Field<int32_t>(*info, "CurrentCount", 0);
          if (current < 0) {
            // No progress counts down: a negative counter is damage, and it would keep the
            // achievement from ever completing.
            log.WarningF("Saved record \"achievements\": \"{0}\" of profile \"{1}\" has the counter {2}; it starts "
                         "again from 0",
                         *id, profile.ProfileName, current);
            current = 0;
          }
          // A record without its own Event takes the dictionary key, which keeps id and Event
          // equal for Update.
          profile.AchievementData.emplace(
              *id, AchievementManager::AchievementInfo{Field<std::string>(*info, "Event", *id), current,
                                                       Field<bool>(*info, "IsComplete", false)});
        }
    if (const Value* map = entry->Find("SpellUsageData"))
      if (auto pairs = SaveGraph::ReadDictionary(*map))
        for (const auto& [key, value] : *pairs) {
          std::optional<int32_t> type = SaveGraph::ReadEnum(key, SpellTypeClass);
          const auto* used = std::get_if<bool>(&value);
          // The range is tested before the cast, so a saved number below 0 or above BonusResources
          // never becomes an ESpellType.
          if (type && used && *type >= 0 && *type <= static_cast<int32_t>(ESpellType::BonusResources))
            profile.SpellUsageData.emplace(static_cast<ESpellType>(*type), *used);
        }
    // The profile is kept even when one or both maps could not be read; those maps are then empty.
    settings.AchievementData.push_back(std::move(profile));
  }
  return settings;
}

}  // namespace Game::Managers::AchievementManager
