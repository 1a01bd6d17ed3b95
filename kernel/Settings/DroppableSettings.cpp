/*
 * Reads the spawn point through the field table and the list of exit points through the hook that
 * goes with it.
 */
#include "kernel/Settings/DroppableSettings.h"

#include "kernel/Settings/SettingsFields.h"
#include "platform/core/FieldTable.h"

namespace Game::Entities::Settings {

namespace {

void AfterRead(DroppableSettings& settings, const Engine::FieldReader& fields) {
  // The field is optional: without it the list keeps what it had, which is empty in a fresh
  // record.
  if (fields.Has("ExitPositions")) settings.ExitPositions = ReadVectors(fields, "ExitPositions");
}

}  // namespace

const Engine::FieldTable<DroppableSettings>& DroppableSettings::Fields() {
  static const Engine::FieldTable<DroppableSettings> table({{"SpawnPosition", &DroppableSettings::SpawnPosition}},
                                                           AfterRead);
  return table;
}

}  // namespace Game::Entities::Settings
