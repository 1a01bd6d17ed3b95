/*
 * Converts owned bonuses and boosters between plain settings and the object arrays of a save. Both
 * readers go through one walker that filters the slots by class, then check the kind and turn each
 * surviving record into a settings entry. The writers go the other way, building one record per
 * entry and wrapping them in an array typed by class. Neither direction merges or sorts entries or
 * limits their counts.
 */
#include "rules/Helpers/PowerRecords.h"

#include <optional>
#include <string>

#include "platform/core/Log.h"
#include "services/SaveManager/SaveClasses.h"
#include "services/SaveManager/SaveGraph.h"

namespace Game::Helpers {

namespace {

using Codec::Nrbf::Object;
using Codec::Nrbf::ObjectPtr;
using Codec::Nrbf::PrimitiveType;
using Codec::Nrbf::TypeInfo;
using Codec::Nrbf::Value;
using Managers::BonusManager::BonusPlayerSettings;
using Managers::BonusManager::BonusState;
using Managers::BonusManager::BonusType;
using Managers::BoosterManager::BoosterPlayerSettings;
using Managers::BoosterManager::BoosterType;
using Managers::SaveManager::SaveClasses;
using Managers::SaveManager::SaveGraph;
using Managers::SaveManager::SaveRecordArray;

// The same names go into saves and into the enum reader, so a changed spelling would no longer
// agree with records already stored.
constexpr std::string_view BonusTypeClass = "Game.Managers.BonusManager.BonusType";
constexpr std::string_view BonusStateClass = "Game.Managers.BonusManager.BonusState";
constexpr std::string_view BoosterTypeClass = "Game.Managers.BoosterManager.BoosterType";

TypeInfo GameClass(std::string_view name) { return TypeInfo::OfClass(std::string(name), std::string(SaveClasses::Library)); }

// Null both when the value holds something other than an object and when it holds an empty object
// pointer, so callers need one test.
const Object* ObjectOf(const Value& value) {
  const auto* object = std::get_if<ObjectPtr>(&value);
  return object && *object ? object->get() : nullptr;
}

// A missing field and one of another type, such as a 64-bit number, both read as 0, and neither is
// logged.
int32_t Int(const Object& object, std::string_view name) {
  const Value* value = object.Find(name);
  const auto* number = value ? std::get_if<int32_t>(value) : nullptr;
  return number ? *number : 0;
}

// An empty result keeps a missing field apart from a stored 0, which the readers accept as a kind.
std::optional<int32_t> Enum(const Object& object, std::string_view name, std::string_view className) {
  const Value* value = object.Find(name);
  return value ? SaveGraph::ReadEnum(*value, className) : std::nullopt;
}

// The records of `className` in the array, in order.
template <typename F>
void EachRecord(const SaveRecordArray& array, std::string_view className, std::string_view key, Engine::ILog& log,
                F&& read) {
  if (!array) return;
  for (size_t i = 0; i < array->Items.size(); ++i) {
    const Object* record = ObjectOf(array->Items[i]);
    if (!record) continue;
    if (record->ClassName() != className) {
      log.WarningF("Saved \"{0}\"[{1}] is a {2}, not a {3}; it is ignored", key, i, record->ClassName(), className);
      continue;
    }
    // The index is the slot in the saved array, not the position among kept records: with slot 0
    // empty, the first record is read as 1.
    read(*record, i);
  }
}

}  // namespace

std::vector<BonusPlayerSettings> PowerRecords::ReadBonuses(const SaveRecordArray& array, Engine::ILog& log) {
  std::vector<BonusPlayerSettings> records;
  EachRecord(array, SaveClasses::BonusPlayerSettings, "bonus", log, [&](const Object& record, size_t i) {
    std::optional<int32_t> type = Enum(record, "Type", BonusTypeClass);
    // The range is checked before the cast to the enum. The named kind is the upper limit, so a
    // kind numbered above it is dropped unless this test moves with it.
    if (!type || *type < 0 || *type > static_cast<int32_t>(BonusType::CancelTask)) {
      log.WarningF("Saved \"bonus\"[{0}] has no known bonus type; it is ignored", i);
      return;
    }
    std::optional<int32_t> state = Enum(record, "State", BonusStateClass);
    // Only a stored 1 gives Start. A missing or unreadable state compares unequal to 1, so it
    // falls to Stop just as 0 or 2 does, and the record is kept.
    records.emplace_back(Int(record, "CountBonus"), static_cast<BonusType>(*type),
                         state == 1 ? BonusState::Start : BonusState::Stop);
  });
  return records;
}

SaveRecordArray PowerRecords::WriteBonuses(const std::vector<BonusPlayerSettings>& records) {
  std::vector<Value> items;
  items.reserve(records.size());
  for (const BonusPlayerSettings& settings : records) {
    ObjectPtr record = SaveGraph::MakeRecord(SaveClasses::BonusPlayerSettings);
    record->Add("CountBonus", TypeInfo::OfPrimitive(PrimitiveType::Int32), settings.CountBonus)
        .Add("Type", GameClass(BonusTypeClass),
             SaveGraph::MakeEnum(BonusTypeClass, static_cast<int32_t>(settings.Type), true))
        .Add("State", GameClass(BonusStateClass),
             SaveGraph::MakeEnum(BonusStateClass, static_cast<int32_t>(settings.State), true));
    items.emplace_back(std::move(record));
  }
  return SaveGraph::MakeRecordArray(SaveClasses::BonusPlayerSettings, std::move(items));
}

std::vector<BoosterPlayerSettings> PowerRecords::ReadBoosters(const SaveRecordArray& array, Engine::ILog& log) {
  std::vector<BoosterPlayerSettings> records;
  EachRecord(array, SaveClasses::BoosterPlayerSettings, "boosters", log, [&](const Object& record, size_t i) {
    std::optional<int32_t> type = Enum(record, "Type", BoosterTypeClass);
    if (!type || *type < 0 || *type > static_cast<int32_t>(BoosterType::UpgradeBuildings)) {
      log.WarningF("Saved \"boosters\"[{0}] has no known booster type; it is ignored", i);
      return;
    }
    records.emplace_back(Int(record, "CountBooster"), static_cast<BoosterType>(*type));
  });
  return records;
}

SaveRecordArray PowerRecords::WriteBoosters(const std::vector<BoosterPlayerSettings>& records) {
  std::vector<Value> items;
  items.reserve(records.size());
  for (const BoosterPlayerSettings& settings : records) {
    ObjectPtr record = SaveGraph::MakeRecord(SaveClasses::BoosterPlayerSettings);
    // The type comes before the count here, while bonuses put the count first. The readers find
    // fields by name and do not depend on this order.
    record->Add("Type", GameClass(BoosterTypeClass),
                SaveGraph::MakeEnum(BoosterTypeClass, static_cast<int32_t>(settings.Type), true))
        .Add("CountBooster", TypeInfo::OfPrimitive(PrimitiveType::Int32), settings.CountBooster);
    items.emplace_back(std::move(record));
  }
  return SaveGraph::MakeRecordArray(SaveClasses::BoosterPlayerSettings, std::move(items));
}

}  // namespace Game::Helpers
