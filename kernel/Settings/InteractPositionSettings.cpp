/*
 * Reads a list of standing points through a hook, since the table itself lists no fields.
 */
#include "kernel/Settings/InteractPositionSettings.h"

#include "kernel/Settings/SettingsFields.h"
#include "platform/core/FieldTable.h"

namespace Game::Entities::Settings {

namespace {

void AfterRead(InteractPositionSettings& settings, const Engine::FieldReader& fields) {
  // ReadVectors gives an empty list for an absent key, so without this test a missing "Positions"
  // would wipe the points already held.
  if (fields.Has("Positions")) settings.Positions = ReadVectors(fields, "Positions");
}

}  // namespace

const Engine::FieldTable<InteractPositionSettings>& InteractPositionSettings::Fields() {
  static const Engine::FieldTable<InteractPositionSettings> table({}, AfterRead);
  return table;
}

}  // namespace Game::Entities::Settings
