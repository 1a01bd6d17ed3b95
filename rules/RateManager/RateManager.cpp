/*
 * Remembers whether the rate prompt is done with and tells which levels may show it. The
 * constructor copies the saved record into memory and questions are answered from that copy.
 * Rated() updates the copy and writes a complete record back to the common storage.
 */
#include "rules/RateManager/RateManager.h"

#include <algorithm>

#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"
#include "services/SaveManager/SaveClasses.h"
#include "services/SaveManager/SaveGraph.h"

namespace Game::Managers::RateManager {

namespace {
// A missing record, a missing field and a field of another type all give the fallback. Nothing is
// converted: a LastTime held as an integer would read as 0.0.
template <typename T>
T Field(const SaveManager::SaveRecord& record, std::string_view name, T fallback) {
  const SaveManager::SaveValue* value = record ? record->Find(name) : nullptr;
  const T* typed = value ? std::get_if<T>(value) : nullptr;
  return typed ? *typed : fallback;
}
}  // namespace

RateManager::RateManager(RateSettings settings, SaveManager::ISaveManager& saveManager)
    : _settings(std::move(settings)), _saveManager(saveManager) {
  SaveManager::SaveRecord record = _saveManager.GetCommonStorage().GetRateManagerSettings();
  _record.IsRated = Field(record, "IsRated", false);
  _record.IsFirstRateEvent = Field(record, "IsFirstRateEvent", false);
  _record.LastTime = Field(record, "LastTime", 0.0);
}

bool RateManager::IsRateLevel(int32_t level) const {
  return std::find(_settings.Levels.begin(), _settings.Levels.end(), level) != _settings.Levels.end();
}

void RateManager::Rated() {
  using Codec::Nrbf::PrimitiveType;
  using Codec::Nrbf::TypeInfo;
  _record.IsRated = true;
  // The record is built anew, so the two fields that do not change must be added as well, or their
  // saved values would be lost.
  SaveManager::SaveRecord record = SaveManager::SaveGraph::MakeRecord(SaveManager::SaveClasses::RateManagerSettings);
  record->Add("IsRated", TypeInfo::OfPrimitive(PrimitiveType::Boolean), _record.IsRated)
      .Add("IsFirstRateEvent", TypeInfo::OfPrimitive(PrimitiveType::Boolean), _record.IsFirstRateEvent)
      .Add("LastTime", TypeInfo::OfPrimitive(PrimitiveType::Double), _record.LastTime);
  _saveManager.GetCommonStorage().SetRateManagerSettings(record);
}

}  // namespace Game::Managers::RateManager
