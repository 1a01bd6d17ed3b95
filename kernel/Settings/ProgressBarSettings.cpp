/*
 * Binds the offsets of both progress bars to their keys, each independently, in one table built on
 * the first call of Fields.
 */
#include "kernel/Settings/ProgressBarSettings.h"

#include "platform/core/FieldTable.h"

namespace Game::Entities::Settings {

const Engine::FieldTable<ProgressBarSettings>& ProgressBarSettings::Fields() {
  static const Engine::FieldTable<ProgressBarSettings> table(
      {{"Position", &ProgressBarSettings::Position}, {"PositionRoundBar", &ProgressBarSettings::PositionRoundBar}});
  return table;
}

}  // namespace Game::Entities::Settings
