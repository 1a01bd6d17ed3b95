/*
 * Binds the zone's centre offset and radius to their keys in a table built on first use.
 */
#include "kernel/Settings/ScarySettings.h"

#include "platform/core/FieldTable.h"

namespace Game::Entities::Settings {

const Engine::FieldTable<ScarySettings>& ScarySettings::Fields() {
  static const Engine::FieldTable<ScarySettings> table(
      {{"Position", &ScarySettings::Position}, {"Size", &ScarySettings::Size}});
  return table;
}

}  // namespace Game::Entities::Settings
