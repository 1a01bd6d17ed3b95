/*
 * Binds the walking and victory clip names to their keys in a table that is built once and
 * returned by reference.
 */
#include "kernel/Settings/WorkerAudioSettings.h"

#include "platform/core/FieldTable.h"

namespace Game::Entities::Settings {

const Engine::FieldTable<WorkerAudioSettings>& WorkerAudioSettings::Fields() {
  static const Engine::FieldTable<WorkerAudioSettings> table(
      {{"Moving", &WorkerAudioSettings::Moving}, {"Win", &WorkerAudioSettings::Win}});
  return table;
}

}  // namespace Game::Entities::Settings
