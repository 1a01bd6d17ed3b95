/*
 * Turns the in-memory level records into the object tree the profile storage keeps, and back.
 * Writing nests a settings record, a list of profile entries and, per profile, a dictionary from
 * level to its record; pointers into that tree are noted in a LevelRecordGraph when one is given.
 * Update later uses the graph to change one level in the finished tree, so ToRecord must have
 * filled it first. Reading goes down the same nesting through Reader, which logs faults and
 * carries on with what is left.
 */
#include "rules/LevelCompletedManager/LevelCompletedRecord.h"

#include <fmt/format.h>

#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "services/SaveManager/SaveClasses.h"
#include "services/SaveManager/SaveGraph.h"

namespace Game::Managers::LevelCompletedManager {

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
using LevelInfo = LevelCompletedManager::LevelInfo;
using ProfileInfo = LevelCompletedManager::ProfileInfo;
using Settings = LevelCompletedManager::Settings;

// Gives null both for a value of another kind and for a null object pointer, so callers need only
// one check.
const Object* ObjectOf(const Value& value) {
  const auto* object = std::get_if<ObjectPtr>(&value);
  return object && *object ? object->get() : nullptr;
}

constexpr const char* ProfileNameMember = "<ProfileName>k__BackingField";

TypeInfo Int32() { return TypeInfo::OfPrimitive(PrimitiveType::Int32); }
TypeInfo GameClass(std::string_view name) {
  return TypeInfo::OfClass(std::string(name), std::string(SaveClasses::Library));
}

// Every level record has the same members: one layout serves them all.
const LayoutPtr& LevelInfoLayout() {
  // Built once and shared by pointer. The order of the members is a contract: LevelObject lists
  // its values in it and Update writes by position, 0 for Chapter up to 5 for Time, so a new or
  // moved member has to change in all three places.
  static const LayoutPtr layout = std::make_shared<const ClassLayout>(ClassLayout{
      std::string(LevelCompletedRecord::LevelInfoClass),
      std::string(SaveClasses::Library),
      {"Chapter", "FxMapActivity", "IsStar", "Level", "Score", "Time"},
      {Int32(), TypeInfo::OfPrimitive(PrimitiveType::Boolean), Int32(), Int32(), Int32(),
       TypeInfo::OfPrimitive(PrimitiveType::Single)}});
  return layout;
}

ObjectPtr LevelObject(const LevelInfo& info) {
  return Codec::Nrbf::MakeObject(LevelInfoLayout(),
                                 {info.Chapter, info.FxMapActivity, info.IsStar, info.Level, info.Score, info.Time});
}

// Each record object goes into the pairs and, when `entry` is given, into its Infos as the same
// pointer; that sharing lets Update change the stored dictionary later.
SaveManager::SaveRecord LevelDictionary(const std::map<int32_t, LevelInfo>& levels,
                                        LevelRecordGraph::Entry* entry) {
  std::vector<SaveGraph::Pair> pairs;
  pairs.reserve(levels.size());
  for (const auto& [level, info] : levels) {
    ObjectPtr record = LevelObject(info);
    if (entry) entry->Infos.emplace(level, record);
    pairs.emplace_back(level, std::move(record));
  }
  // Counted before the call, because `pairs` is moved from in the same argument list.
  const auto count = static_cast<int32_t>(pairs.size());
  return SaveGraph::MakeDictionary(SaveGraph::CorlibArgument("System.Int32"),
                                   SaveGraph::GameArgument(LevelCompletedRecord::LevelInfoClass), Int32(),
                                   GameClass(LevelCompletedRecord::LevelInfoClass), std::move(pairs), count);
}

// Reading: every fault is logged with the key and where in the record it is.
class Reader {
 public:
  explicit Reader(Engine::ILog& log) : _log(log) {}

  void Bad(const std::string& where, std::string_view what) const {
    _log.WarningF("Saved record \"{0}\": \"{1}\" {2}; read as far as it goes", LevelCompletedRecord::Key, where,
                  what);
  }

  // The member, or null (logged) when it is missing.
  const Value* Member(const Object& object, std::string_view name, const std::string& where) const {
    const Value* value = object.Find(name);
    if (!value) Bad(where + std::string(name), "is missing");
    return value;
  }

  // std::get_if matches the exact type: an Int32 stored where a Single is expected is logged, not
  // converted. On a failure `field` keeps the value it came with, here the default of a fresh
  // LevelInfo or ProfileInfo.
  template <typename T>
  void Read(const Object& object, std::string_view name, const std::string& where, const char* kind, T& field) const {
    const Value* value = Member(object, name, where);
    if (!value) return;
    if (const T* typed = std::get_if<T>(value)) field = *typed;
    else Bad(where + std::string(name), std::string("is not ") + kind);
  }

  LevelInfo Level(const Object& object, const std::string& where) const {
    LevelInfo info;
    Read(object, "Chapter", where, "an Int32", info.Chapter);
    Read(object, "FxMapActivity", where, "a Boolean", info.FxMapActivity);
    Read(object, "IsStar", where, "an Int32", info.IsStar);
    Read(object, "Level", where, "an Int32", info.Level);
    Read(object, "Score", where, "an Int32", info.Score);
    Read(object, "Time", where, "a Single", info.Time);
    return info;
  }

  std::map<int32_t, LevelInfo> Levels(const Value& value, const std::string& where) const {
    std::map<int32_t, LevelInfo> levels;
    // A null dictionary counts as an empty map and logs nothing; an empty optional means the value
    // has another shape, which is a fault.
    std::optional<std::vector<SaveGraph::Pair>> pairs =
        Codec::Nrbf::IsNull(value) ? std::optional<std::vector<SaveGraph::Pair>>(std::in_place)
                                   : SaveGraph::ReadDictionary(value);
    if (!pairs) {
      Bad(where, "is not a Dictionary<int, LevelInfo>");
      return levels;
    }
    for (size_t i = 0; i < pairs->size(); ++i) {
      const auto& [key, content] = (*pairs)[i];
      const auto* level = std::get_if<int32_t>(&key);
      const Object* record = ObjectOf(content);
      if (!level) {
        Bad(fmt::format("{}[{}].key", where, i), "is not an Int32");
      } else if (!record) {
        Bad(fmt::format("{}[{}]", where, *level), "is not a LevelInfo");
      } else if (!levels.try_emplace(*level, Level(*record, fmt::format("{}[{}].", where, *level))).second) {
        // The level's members are read before try_emplace looks for the key, so with key 3 stored
        // twice, faults inside the second record are logged too before it is dropped.
        Bad(fmt::format("{}[{}]", where, *level), "appears twice; the first is kept");
      }
    }
    return levels;
  }

  ProfileInfo Profile(const Object& object, const std::string& where) const {
    ProfileInfo profile;
    Read(object, ProfileNameMember, where, "a String", profile.ProfileName);
    if (const Value* data = Member(object, "ProfileData", where)) profile.ProfileData = Levels(*data, where + "ProfileData");
    return profile;
  }

  Settings All(const Object& record) const {
    Settings settings;
    const Value* list = Member(record, "CompletedLevel", "");
    if (!list || Codec::Nrbf::IsNull(*list)) return settings;
    std::optional<std::vector<Value>> items = SaveGraph::ReadList(*list);
    if (!items) {
      Bad("CompletedLevel", "is not a List<ProfileInfo>");
      return settings;
    }
    // Skipped entries leave no gap: if item 1 cannot be read, item 2 becomes entry 1 of the
    // result, while the log still names it CompletedLevel[2].
    for (size_t i = 0; i < items->size(); ++i) {
      const std::string where = fmt::format("CompletedLevel[{}]", i);
      if (const Object* profile = ObjectOf((*items)[i])) settings.CompletedLevel.push_back(Profile(*profile, where + "."));
      else Bad(where, "is not a ProfileInfo");
    }
    return settings;
  }

 private:
  Engine::ILog& _log;
};

}  // namespace

SaveManager::SaveRecord LevelCompletedRecord::ToRecord(const Settings& settings, LevelRecordGraph* graph) {
  std::vector<SaveManager::SaveValue> profiles;
  profiles.reserve(settings.CompletedLevel.size());
  if (graph) graph->Profiles.clear();
  for (const ProfileInfo& profile : settings.CompletedLevel) {
    // The pointer is good only until the next emplace_back, which may move the vector's entries,
    // so it is used within this pass alone.
    LevelRecordGraph::Entry* place = graph ? &graph->Profiles.emplace_back() : nullptr;
    SaveManager::SaveRecord levels = LevelDictionary(profile.ProfileData, place);
    if (place) place->Levels = levels;
    SaveManager::SaveRecord entry = SaveGraph::MakeRecord(ProfileInfoClass);
    entry->Add(ProfileNameMember, TypeInfo::OfString(), profile.ProfileName)
        .Add("ProfileData", TypeInfo::OfSystemClass(levels->ClassName()), levels);
    profiles.emplace_back(std::move(entry));
  }
  const auto count = static_cast<int32_t>(profiles.size());
  SaveManager::SaveRecord list = SaveGraph::MakeRecordList(ProfileInfoClass, std::move(profiles), count);
  SaveManager::SaveRecord record = SaveGraph::MakeRecord(SaveClasses::LevelCompletedManagerSettings);
  record->Add("CompletedLevel", TypeInfo::OfSystemClass(list->ClassName()), list);
  return record;
}

// Works directly on the objects the record holds, so `graph` must come from the ToRecord call that
// built that record, and `profile` is the position in the settings given to it. Each refusal comes
// before the first change, so after false the record is as it was.
bool LevelCompletedRecord::Update(LevelRecordGraph& graph, size_t profile, const LevelInfo& info) {
  if (profile >= graph.Profiles.size()) return false;
  LevelRecordGraph::Entry& entry = graph.Profiles[profile];
  auto known = entry.Infos.find(info.Level);
  if (known != entry.Infos.end()) {
    // A known level changes only its six values; the pair, Version and HashSize stay, since no
    // entry is added.
    std::span<Value> values = known->second->Values();
    values[0] = info.Chapter;
    values[1] = info.FxMapActivity;
    values[2] = info.IsStar;
    values[3] = info.Level;
    values[4] = info.Score;
    values[5] = info.Time;
    return true;
  }
  // A new level joins the map's pairs as Dictionary.Add would: one more entry, the buckets grown to
  // hold it, one more change. A map without pairs yet is built anew.
  Value* pairs = entry.Levels->Find("KeyValuePairs");
  Value* version = entry.Levels->Find("Version");
  Value* size = entry.Levels->Find("HashSize");
  const auto* array = pairs ? std::get_if<Codec::Nrbf::ArrayPtr>(pairs) : nullptr;
  if (!array || !*array || (*array)->Items.empty() || !version || !size) return false;
  // The new pair borrows the layout of an existing one, which is why an empty map cannot be
  // extended here.
  const Object* first = ObjectOf((*array)->Items.front());
  if (!first) return false;
  ObjectPtr record = LevelObject(info);
  auto pair = std::make_shared<Object>(first->Layout(), std::vector<Value>{info.Level, record});
  pair->Inline = true;
  (*array)->Items.emplace_back(std::move(pair));
  *size = SaveGraph::DictionarySize((*array)->Items.size());
  if (auto* counter = std::get_if<int32_t>(version)) ++*counter;
  // Noted so that the next result for this level takes the branch above: a first win of level 7
  // appends a pair, a second one overwrites its values.
  entry.Infos.emplace(info.Level, std::move(record));
  return true;
}

Settings LevelCompletedRecord::FromRecord(const SaveManager::SaveRecord& record, Engine::ILog& log) {
  // Checked before the class name, so a new record without members is not reported as one of the
  // wrong class.
  if (!record || record->MemberCount() == 0) return {};
  Reader reader(log);
  if (record->ClassName() != SaveClasses::LevelCompletedManagerSettings) {
    reader.Bad("", "is not a LevelCompletedManager+Settings");
    return {};
  }
  return reader.All(*record);
}

}  // namespace Game::Managers::LevelCompletedManager
