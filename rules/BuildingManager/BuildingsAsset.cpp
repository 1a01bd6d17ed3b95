/*
 * Maps authored fields onto a level's asset and its per-building entries. Plain fields go through
 * member pointers, while the nested array needs a callback that reads each entry through the
 * BuildingLevelSettings table.
 */
#include "rules/BuildingManager/BuildingsAsset.h"

#include "platform/core/FieldTable.h"
#include "rules/BuildingManager/detail/ReadRecords.h"

namespace Game::Managers::BuildingManager {

const Engine::FieldTable<BuildingLevelSettings>& BuildingLevelSettings::Fields() {
  static const Engine::FieldTable<BuildingLevelSettings> table{
      {"Tag", &BuildingLevelSettings::Tag},
      {"StartState", &BuildingLevelSettings::StartState},
      {"MaximumState", &BuildingLevelSettings::MaximumState},
  };
  return table;
}

const Engine::FieldTable<BuildingsAsset>& BuildingsAsset::Fields() {
  static const Engine::FieldTable<BuildingsAsset> table{
      {{"Level", &BuildingsAsset::Level}}, [](BuildingsAsset& asset, const Engine::FieldReader& fields) {
        // An entry that is not a record throws, so one bad building stops the whole asset.
        asset.Settings = detail::ReadRecords<BuildingLevelSettings>(fields, "Settings");
      }};
  return table;
}

}  // namespace Game::Managers::BuildingManager
