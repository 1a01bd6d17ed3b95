/*
 * Turns the pack collector's settings into a record tree for the save and back again. Writing
 * builds one record per pack, gathers them in an array and hangs that array and a flag on an outer
 * record. Reading walks the same tree by member name and tests the type of each value before use,
 * so names and types must stay equal on both sides.
 */
#include "services/PackManager/PackCollectorRecord.h"

#include "services/SaveManager/SaveClasses.h"
#include "services/SaveManager/SaveGraph.h"

namespace Game::Managers::PackManager {

using Codec::Nrbf::PrimitiveType;
using Codec::Nrbf::TypeInfo;
using Codec::Nrbf::Value;

namespace {

// No text is stored as a null value, which keeps it apart from an empty string.
Value OptionalText(const std::optional<std::string>& text) {
  if (!text) return std::monostate{};
  return *text;
}

// An absent member, a null and a value of another type all give no text, so what OptionalText
// wrote as null comes back as nullopt.
std::optional<std::string> ReadText(const Codec::Nrbf::Object& object, std::string_view name) {
  const Value* value = object.Find(name);
  if (!value) return std::nullopt;
  if (const auto* text = std::get_if<std::string>(value)) return *text;
  return std::nullopt;
}

}  // namespace

SaveManager::SaveRecord PackCollectorRecord::ToRecord() const {
  SaveManager::SaveRecord record = SaveManager::SaveGraph::MakeRecord(SaveManager::SaveClasses::LevelPacksCollectorSettings);
  std::vector<SaveManager::SaveValue> items;
  for (const LevelPack::Settings& s : PackSettings) {
    SaveManager::SaveRecord item = SaveManager::SaveGraph::MakeRecord(PackSettingsClass);
    // FromRecord looks for exactly these value types; a Number stored as another integer type
    // would make it drop the entry.
    item->Add("Number", TypeInfo::OfPrimitive(PrimitiveType::Int32), s.Number)
        .Add("Version", TypeInfo::OfString(), s.Version)
        .Add("MainCheckSum", TypeInfo::OfString(), OptionalText(s.MainCheckSum))
        .Add("SettingsCheckSum", TypeInfo::OfString(), OptionalText(s.SettingsCheckSum))
        .Add("IsStreamingAssets", TypeInfo::OfPrimitive(PrimitiveType::Boolean), s.IsStreamingAssets);
    items.emplace_back(item);
  }
  // With no packs this is an array of no items, and the member is still written.
  SaveManager::SaveRecordArray array = SaveManager::SaveGraph::MakeRecordArray(PackSettingsClass, std::move(items));
  // The member is an array of the class, not one instance.
  record->Add("IsLoadingAllLevelPack", TypeInfo::OfPrimitive(PrimitiveType::Boolean), IsLoadingAllLevelPack)
      .Add("PackSettings",
           TypeInfo::OfClass(std::string(PackSettingsClass) + "[]", std::string(SaveManager::SaveClasses::Library)),
           array);
  return record;
}

std::optional<PackCollectorRecord> PackCollectorRecord::FromRecord(const SaveManager::SaveRecord& record) {
  if (!record || record->ClassName() != SaveManager::SaveClasses::LevelPacksCollectorSettings) return std::nullopt;
  PackCollectorRecord result;
  if (const Value* flag = record->Find("IsLoadingAllLevelPack"))
    if (const bool* b = std::get_if<bool>(flag)) result.IsLoadingAllLevelPack = *b;
  // A missing or null array is not a failure: the result then has the flag and no packs.
  const Value* packs = record->Find("PackSettings");
  const auto* array = packs ? std::get_if<Codec::Nrbf::ArrayPtr>(packs) : nullptr;
  if (array && *array) {
    for (const Value& item : (*array)->Items) {
      const auto* object = std::get_if<Codec::Nrbf::ObjectPtr>(&item);
      if (!object || !*object) continue;
      const Value* number = (*object)->Find("Number");
      const int32_t* n = number ? std::get_if<int32_t>(number) : nullptr;
      // The number is the one member an entry cannot do without. Of three entries whose second
      // holds its Number as text, the first and third are kept, in that order. Repeated numbers
      // are not merged.
      if (!n) continue;
      LevelPack::Settings s;
      s.Number = *n;
      s.Version = ReadText(**object, "Version").value_or("");
      s.MainCheckSum = ReadText(**object, "MainCheckSum");
      s.SettingsCheckSum = ReadText(**object, "SettingsCheckSum");
      // Without a boolean here the entry keeps the default of LevelPack::Settings.
      if (const Value* packaged = (*object)->Find("IsStreamingAssets"))
        if (const bool* b = std::get_if<bool>(packaged)) s.IsStreamingAssets = *b;
      result.PackSettings.push_back(std::move(s));
    }
  }
  return result;
}

}  // namespace Game::Managers::PackManager
