/*
 * Converts the puzzle settings to and from the save system's object graph. ToRecord builds the
 * graph from the inside out and can note in a PuzzleRecordGraph where each position pair ended up;
 * UpdatePosition later uses those notes to change one table without building the rest again.
 * FromRecord hands a stored object to Reader, which keeps what it can read and logs what it
 * cannot. The names written here are the ones Reader looks up, so both sides must change together.
 */
#include "map/PuzzleManager/PuzzleRecord.h"

#include <fmt/format.h>

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "services/SaveManager/SaveClasses.h"
#include "services/SaveManager/SaveGraph.h"

namespace Game::Managers::PuzzleManager {

namespace {

using Codec::Nrbf::ArrayPtr;
using Codec::Nrbf::ClassLayout;
using Codec::Nrbf::LayoutPtr;
using Codec::Nrbf::Object;
using Codec::Nrbf::ObjectPtr;
using Codec::Nrbf::PrimitiveType;
using Codec::Nrbf::TypeInfo;
using Codec::Nrbf::Value;
using SaveManager::SaveClasses;
using SaveManager::SaveGraph;
using SaveManager::SaveRecord;
using PuzzleLevelInfo = PuzzleManager::PuzzleLevelInfo;
using ProfileInfo = PuzzleManager::ProfileInfo;
using Settings = PuzzleManager::Settings;

// The member's name exactly as the record spells it, angle brackets included. Writing and reading
// share this constant, as another spelling would lose the names of profiles already saved.
constexpr const char* ProfileNameMember = "<ProfileName>k__BackingField";
constexpr std::string_view HashtableClass = SaveClasses::Hashtable;

// Null both for a value of another kind and for an empty object pointer, so callers need one test.
// The result is borrowed and lives no longer than the object the value holds.
const Object* ObjectOf(const Value& value) {
  const auto* object = std::get_if<ObjectPtr>(&value);
  return object && *object ? object->get() : nullptr;
}

TypeInfo Int32() { return TypeInfo::OfPrimitive(PrimitiveType::Int32); }
std::string IntArgument() { return SaveGraph::CorlibArgument("System.Int32"); }

// Every level entry has the same members: one layout serves them all.
const LayoutPtr& LevelInfoLayout() {
  static const LayoutPtr layout = std::make_shared<const ClassLayout>(
      ClassLayout{std::string(PuzzleRecord::LevelInfoClass),
                  std::string(SaveClasses::Library),
                  {"Chapter", "IsPuzzle", "Level"},
                  {Int32(), TypeInfo::OfPrimitive(PrimitiveType::Boolean), Int32()}});
  return layout;
}

SaveRecord CompletedDictionary(const std::map<int32_t, bool>& chapters) {
  std::vector<SaveGraph::Pair> pairs;
  pairs.reserve(chapters.size());
  for (const auto& [chapter, done] : chapters) pairs.emplace_back(chapter, done);
  // Taken before the call, because pairs is moved from in the same argument list and C++ does not
  // fix the order in which arguments are evaluated. The other builders here do the same.
  const auto count = static_cast<int32_t>(pairs.size());
  return SaveGraph::MakeDictionary(IntArgument(), SaveGraph::CorlibArgument("System.Boolean"), Int32(),
                                   TypeInfo::OfPrimitive(PrimitiveType::Boolean), std::move(pairs), count);
}

// Each object's values are given by position, so their order must stay that of the names in
// LevelInfoLayout: Chapter, IsPuzzle, Level.
SaveRecord LevelDictionary(const std::map<int32_t, PuzzleLevelInfo>& levels) {
  std::vector<SaveGraph::Pair> pairs;
  pairs.reserve(levels.size());
  for (const auto& [level, info] : levels)
    pairs.emplace_back(level, Codec::Nrbf::MakeObject(LevelInfoLayout(), {info.Chapter, info.IsPuzzle, info.Level}));
  const auto count = static_cast<int32_t>(pairs.size());
  return SaveGraph::MakeDictionary(IntArgument(), SaveGraph::GameArgument(PuzzleRecord::LevelInfoClass), Int32(),
                                   TypeInfo::OfClass(std::string(PuzzleRecord::LevelInfoClass),
                                                     std::string(SaveClasses::Library)),
                                   std::move(pairs), count);
}

// With an entry, also notes the finished map and, by level, each of its pairs. These are shared
// pointers to the same objects, so a later change through them shows in the record itself. A null
// entry skips the notes.
SaveRecord PositionDictionary(const std::map<int32_t, PositionTable>& positions, PuzzleRecordGraph::Entry* entry) {
  std::vector<SaveGraph::Pair> pairs;
  pairs.reserve(positions.size());
  for (const auto& [level, table] : positions) pairs.emplace_back(level, PuzzleRecord::ToHashtable(table));
  const auto count = static_cast<int32_t>(pairs.size());
  SaveRecord map = SaveGraph::MakeDictionary(IntArgument(), SaveGraph::CorlibArgument(HashtableClass), Int32(),
                                             TypeInfo::OfSystemClass(std::string(HashtableClass)), std::move(pairs),
                                             count);
  if (entry) {
    entry->Positions = map;
    if (const Value* stored = map->Find("KeyValuePairs")) {
      for (const Value& item : std::get<ArrayPtr>(*stored)->Items) {
        const ObjectPtr& pair = std::get<ObjectPtr>(item);
        // In a pair, value 0 is the key and value 1 the content; UpdatePosition relies on the same
        // order.
        entry->Pairs.emplace(std::get<int32_t>(pair->Values()[0]), pair);
      }
    }
  }
  return map;
}

// Reading: every fault is logged with the key and where in the record it is.
class Reader {
 public:
  explicit Reader(Engine::ILog& log) : _log(log) {}

  // The path names the exact spot, for example PuzzlesData[0].PuzzleLevelData[3].Chapter for a bad
  // chapter in the entry of level 3. Callers that pass a prefix to extend end it with a dot
  // themselves.
  void Bad(const std::string& where, std::string_view what) const {
    _log.WarningF("Saved record \"{0}\": \"{1}\" {2}; read as far as it goes", PuzzleRecord::Key, where, what);
  }

  const Value* Member(const Object& object, std::string_view name, const std::string& where) const {
    const Value* value = object.Find(name);
    if (!value) Bad(where + std::string(name), "is missing");
    return value;
  }

  // The value must hold exactly the type T, with no conversion between number types. On a missing
  // or mismatched member the field keeps the value it had, which here is its default.
  template <typename T>
  void Read(const Object& object, std::string_view name, const std::string& where, const char* kind, T& field) const {
    const Value* value = Member(object, name, where);
    if (!value) return;
    if (const T* typed = std::get_if<T>(value)) field = *typed;
    else Bad(where + std::string(name), std::string("is not ") + kind);
  }

  // The pairs of a map member with Int32 keys, each value handed to `read`; a missing or null map is
  // an empty one.
  template <typename F>
  void Map(const Object& owner, std::string_view name, const std::string& where, std::string_view kind,
           F&& read) const {
    const Value* value = Member(owner, name, where);
    // A null map passes silently, while a missing one has already been logged by Member.
    if (!value || Codec::Nrbf::IsNull(*value)) return;
    const std::string path = where + std::string(name);
    std::optional<std::vector<SaveGraph::Pair>> pairs = SaveGraph::ReadDictionary(*value);
    if (!pairs) {
      Bad(path, fmt::format("is not a {}", kind));
      return;
    }
    for (size_t i = 0; i < pairs->size(); ++i) {
      const auto& [key, content] = (*pairs)[i];
      // A pair with a bad key is skipped and the rest are still read. Its path shows the position
      // in the list, as there is no number to show; good pairs show their key.
      const auto* number = std::get_if<int32_t>(&key);
      if (!number) Bad(fmt::format("{}[{}].key", path, i), "is not an Int32");
      else read(*number, content, fmt::format("{}[{}]", path, *number));
    }
  }

  // An empty result means that the table as a whole is unusable and has been logged, while an
  // empty map is a valid table without entries.
  std::optional<PositionTable> Table(const Value& value, const std::string& where) const {
    const Object* table = ObjectOf(value);
    if (!table || table->ClassName() != HashtableClass) {
      Bad(where, "is not a Hashtable");
      return std::nullopt;
    }
    const Value* keys = table->Find("Keys");
    const Value* values = table->Find("Values");
    const auto* keyArray = keys ? std::get_if<ArrayPtr>(keys) : nullptr;
    const auto* valueArray = values ? std::get_if<ArrayPtr>(values) : nullptr;
    // Keys and values are matched by index, so arrays of different lengths leave no way to tell
    // which value belongs to which key, and the whole table is refused.
    if (!keyArray || !*keyArray || !valueArray || !*valueArray ||
        (*keyArray)->Items.size() != (*valueArray)->Items.size()) {
      Bad(where, "is not a Hashtable");
      return std::nullopt;
    }
    PositionTable read;
    for (size_t i = 0; i < (*keyArray)->Items.size(); ++i) {
      const auto* key = std::get_if<std::string>(&(*keyArray)->Items[i]);
      // Only the key's type is checked; the value is kept as it is, whatever it holds. If a key
      // appears twice, the later value wins.
      if (!key) Bad(fmt::format("{}.Keys[{}]", where, i), "is not a String");
      else read.insert_or_assign(*key, (*valueArray)->Items[i]);
    }
    return read;
  }

  // Each part is read on its own, so a fault in one map costs neither the other maps nor the name.
  // For a key that appears twice in a map, try_emplace keeps the first usable entry.
  ProfileInfo Profile(const Object& object, const std::string& where) const {
    ProfileInfo profile;
    Map(object, "PuzzleCompletedData", where, "Dictionary<int, bool>",
        [&](int32_t chapter, const Value& content, const std::string& path) {
          if (const auto* done = std::get_if<bool>(&content)) profile.PuzzleCompletedData.try_emplace(chapter, *done);
          else Bad(path, "is not a Boolean");
        });
    Map(object, "PuzzleLevelData", where, "Dictionary<int, PuzzleLevelInfo>",
        [&](int32_t level, const Value& content, const std::string& path) {
          const Object* record = ObjectOf(content);
          if (!record || record->ClassName() != PuzzleRecord::LevelInfoClass) {
            Bad(path, "is not a PuzzleLevelInfo");
            return;
          }
          // The entry is kept even when some of its members cannot be read: those stay at their
          // defaults, and the level still counts as found.
          PuzzleLevelInfo info;
          Read(*record, "Chapter", path + ".", "an Int32", info.Chapter);
          Read(*record, "IsPuzzle", path + ".", "a Boolean", info.IsPuzzle);
          Read(*record, "Level", path + ".", "an Int32", info.Level);
          profile.PuzzleLevelData.try_emplace(level, info);
        });
    Map(object, "PuzzlePartsPositions", where, "Dictionary<int, Hashtable>",
        [&](int32_t level, const Value& content, const std::string& path) {
          // A refused table leaves no entry for the level, so the manager reports that no position
          // is stored for it.
          if (std::optional<PositionTable> table = Table(content, path))
            profile.PuzzlePartsPositions.try_emplace(level, std::move(*table));
        });
    Read(object, ProfileNameMember, where, "a String", profile.ProfileName);
    return profile;
  }

  Settings All(const Object& record) const {
    Settings settings;
    const Value* list = Member(record, "PuzzlesData", "");
    if (!list || Codec::Nrbf::IsNull(*list)) return settings;
    std::optional<std::vector<Value>> items = SaveGraph::ReadList(*list);
    if (!items) {
      Bad("PuzzlesData", "is not a List<ProfileInfo>");
      return settings;
    }
    // Skipped items leave no gap: if item 0 is bad, item 1 becomes PuzzlesData[0] in the result.
    // Indexes into the settings therefore need not match those of a record that was read, only
    // those of one built by ToRecord.
    for (size_t i = 0; i < items->size(); ++i) {
      const std::string where = fmt::format("PuzzlesData[{}]", i);
      const Object* profile = ObjectOf((*items)[i]);
      if (profile && profile->ClassName() == PuzzleRecord::ProfileInfoClass)
        settings.PuzzlesData.push_back(Profile(*profile, where + "."));
      else Bad(where, "is not a ProfileInfo");
    }
    return settings;
  }

 private:
  Engine::ILog& _log;
};

// Writes the values of `table` into the Hashtable `stored` when it holds exactly the table's keys
// in the table's order; false (nothing changed) otherwise.
bool SetValues(const Value& stored, const PositionTable& table) {
  const auto* object = std::get_if<ObjectPtr>(&stored);
  // The members are reached by index below, so the count and both names are checked first against
  // the layout that ToHashtable writes.
  if (!object || !*object || (*object)->ClassName() != HashtableClass || (*object)->MemberCount() != 7 ||
      (*object)->MemberName(5) != "Keys" || (*object)->MemberName(6) != "Values")
    return false;
  std::span<Value> members = (*object)->Values();
  const auto* keys = std::get_if<ArrayPtr>(&members[5]);
  const auto* values = std::get_if<ArrayPtr>(&members[6]);
  if (!keys || !*keys || !values || !*values || (*keys)->Items.size() != table.size() ||
      (*values)->Items.size() != table.size())
    return false;
  size_t i = 0;
  // The names are all compared before the first value is written, so a mismatch at the last key
  // still leaves the stored table untouched. Keys written by ToHashtable stand in map order:
  // group, x, y, z, zrot.
  for (const auto& [key, value] : table) {
    const auto* name = std::get_if<std::string>(&(*keys)->Items[i++]);
    if (!name || *name != key) return false;
  }
  i = 0;
  for (const auto& [key, value] : table) (*values)->Items[i++] = value;
  // Member 1 is Version in that layout. ToHashtable starts it at the number of entries, so a table
  // of five keys begins at 5 and its first update in place makes it 6.
  if (auto* version = std::get_if<int32_t>(&members[1])) ++*version;
  return true;
}

}  // namespace

SaveRecord PuzzleRecord::ToHashtable(const PositionTable& table) {
  // Every position table has the same members: one layout serves them all.
  static const LayoutPtr layout = std::make_shared<const ClassLayout>(ClassLayout{
      std::string(HashtableClass),
      {},
      {"LoadFactor", "Version", "Comparer", "HashCodeProvider", "HashSize", "Keys", "Values"},
      {TypeInfo::OfPrimitive(PrimitiveType::Single), Int32(), TypeInfo::OfSystemClass("System.Collections.IComparer"),
       TypeInfo::OfSystemClass("System.Collections.IHashCodeProvider"), Int32(), TypeInfo::OfObjectArray(),
       TypeInfo::OfObjectArray()}});
  // The two arrays run in parallel: the value at index i belongs to the key at index i, which
  // Reader and SetValues both depend on.
  ArrayPtr keys = Codec::Nrbf::MakeArray(TypeInfo::OfObject());
  ArrayPtr values = Codec::Nrbf::MakeArray(TypeInfo::OfObject());
  keys->Items.reserve(table.size());
  values->Items.reserve(table.size());
  for (const auto& [key, value] : table) {
    keys->Items.emplace_back(key);
    values->Items.push_back(value);
  }
  // The values follow the order of the layout's member names; a member added there needs its value
  // at the same place here.
  return Codec::Nrbf::MakeObject(layout, {0.72f, static_cast<int32_t>(table.size()), Value(), Value(),
                                          SaveGraph::HashtableSize(table.size()), keys, values});
}

SaveRecord PuzzleRecord::ToRecord(const Settings& settings, PuzzleRecordGraph* graph) {
  std::vector<SaveManager::SaveValue> profiles;
  profiles.reserve(settings.PuzzlesData.size());
  if (graph) graph->Profiles.clear();
  for (const ProfileInfo& profile : settings.PuzzlesData) {
    // One entry is added per profile, even one without positions, so the graph's indexes match
    // those of PuzzlesData. The pointer is used only within this pass, before the container grows
    // again.
    PuzzleRecordGraph::Entry* place = graph ? &graph->Profiles.emplace_back() : nullptr;
    SaveRecord completed = CompletedDictionary(profile.PuzzleCompletedData);
    SaveRecord levels = LevelDictionary(profile.PuzzleLevelData);
    SaveRecord positions = PositionDictionary(profile.PuzzlePartsPositions, place);
    SaveRecord entry = SaveGraph::MakeRecord(ProfileInfoClass);
    // The member types are taken from the finished dictionaries, so the declared class name cannot
    // differ from that of the object stored under it.
    entry->Add("PuzzleCompletedData", TypeInfo::OfSystemClass(completed->ClassName()), completed)
        .Add("PuzzleLevelData", TypeInfo::OfSystemClass(levels->ClassName()), levels)
        .Add("PuzzlePartsPositions", TypeInfo::OfSystemClass(positions->ClassName()), positions)
        .Add(ProfileNameMember, TypeInfo::OfString(), profile.ProfileName);
    profiles.emplace_back(std::move(entry));
  }
  const auto count = static_cast<int32_t>(profiles.size());
  SaveRecord list = SaveGraph::MakeRecordList(ProfileInfoClass, std::move(profiles), count);
  SaveRecord record = SaveGraph::MakeRecord(SaveClasses::PuzzleManagerSettings);
  record->Add("PuzzlesData", TypeInfo::OfSystemClass(list->ClassName()), list);
  return record;
}

// Changes one level's table inside a record built by ToRecord. False means that nothing was
// touched and the caller has to store the whole record; every such return comes before the first
// write.
bool PuzzleRecord::UpdatePosition(PuzzleRecordGraph& graph, size_t profile, int32_t level, const PositionTable& table) {
  if (profile >= graph.Profiles.size()) return false;
  PuzzleRecordGraph::Entry& entry = graph.Profiles[profile];
  auto known = entry.Pairs.find(level);
  if (known != entry.Pairs.end()) {
    Value& stored = known->second->Values()[1];
    // The screen stores the same keys each time: the values change where they stand.
    if (!SetValues(stored, table)) stored = ToHashtable(table);
    // The map's own Version goes up as well as the table's. Find may give null, and get_if then
    // gives null too, so a map without that member is left as it is.
    if (auto* version = std::get_if<int32_t>(entry.Positions->Find("Version"))) ++*version;
    return true;
  }
  // A map without pairs yet is built anew.
  Value* pairs = entry.Positions->Find("KeyValuePairs");
  Value* version = entry.Positions->Find("Version");
  Value* size = entry.Positions->Find("HashSize");
  const auto* array = pairs ? std::get_if<ArrayPtr>(pairs) : nullptr;
  // At least one pair must exist, because the new pair borrows its layout from the first.
  if (!array || !*array || (*array)->Items.empty() || !version || !size) return false;
  const Object* first = ObjectOf((*array)->Items.front());
  if (!first) return false;
  // The new pair goes to the end, whatever its level; order does not matter on reading, as the
  // entries land in a sorted map. It is appended before HashSize is worked out, so a map growing
  // from 3 to 4 pairs is sized for 4.
  auto pair = std::make_shared<Object>(first->Layout(), std::vector<Value>{level, ToHashtable(table)});
  pair->Inline = true;
  (*array)->Items.push_back(pair);
  *size = SaveGraph::DictionarySize((*array)->Items.size());
  if (auto* counter = std::get_if<int32_t>(version)) ++*counter;
  // Noted here so that the next save of this level finds its pair and changes the table instead of
  // appending a second pair with the same key.
  entry.Pairs.emplace(level, std::move(pair));
  return true;
}

// A null record or one without members gives empty settings with no warning. A record of another
// class also gives empty settings, but is logged.
Settings PuzzleRecord::FromRecord(const SaveRecord& record, Engine::ILog& log) {
  if (!record || record->MemberCount() == 0) return {};
  Reader reader(log);
  if (record->ClassName() != SaveClasses::PuzzleManagerSettings) {
    reader.Bad("", "is not a PuzzleManager+Settings");
    return {};
  }
  return reader.All(*record);
}

}  // namespace Game::Managers::PuzzleManager
