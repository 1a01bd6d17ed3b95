/*
 * Binds the "Attached" flag to its key in a table built once and shared by later calls.
 */
#include "kernel/Settings/PathSettings.h"

#include "platform/core/FieldTable.h"

namespace Game::Entities::Settings {

const Engine::FieldTable<PathSettings>& PathSettings::Fields() {
  static const Engine::FieldTable<PathSettings> table({{"Attached", &PathSettings::Attached}});
  return table;
}

}  // namespace Game::Entities::Settings
