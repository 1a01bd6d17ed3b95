/*
 * Binds the offsets of the task marker and its cancel button to their keys in a single table built
 * on first use.
 */
#include "kernel/Settings/TaskMarkerSettings.h"

#include "platform/core/FieldTable.h"

namespace Game::Entities::Settings {

const Engine::FieldTable<TaskMarkerSettings>& TaskMarkerSettings::Fields() {
  static const Engine::FieldTable<TaskMarkerSettings> table(
      {{"Position", &TaskMarkerSettings::Position},
       {"CancelButtonPosition", &TaskMarkerSettings::CancelButtonPosition}});
  return table;
}

}  // namespace Game::Entities::Settings
