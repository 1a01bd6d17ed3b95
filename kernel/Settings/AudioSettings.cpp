/*
 * Binds the four clip names of a state's sounds to the field names they are authored under, in one
 * table that is built on the first call and shared afterwards.
 */
#include "kernel/Settings/AudioSettings.h"

#include "platform/core/FieldTable.h"

namespace Game::Entities::Settings {

const Engine::FieldTable<AudioSettings>& AudioSettings::Fields() {
  static const Engine::FieldTable<AudioSettings> table({{"StartInteraction", &AudioSettings::StartInteraction},
                                                        {"Interaction", &AudioSettings::Interaction},
                                                        {"Finish", &AudioSettings::Finish},
                                                        {"Special1", &AudioSettings::Special1}});
  return table;
}

}  // namespace Game::Entities::Settings
