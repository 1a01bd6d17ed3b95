/*
 * Maps the three authored field names to the members they fill, in one table built on the first
 * call and shared by later callers.
 */
#include "frame/Audio/AudioManagerSettings.h"

#include "platform/core/FieldTable.h"

namespace Game::Managers::AudioManager {

const Engine::FieldTable<AudioManagerSettings>& AudioManagerSettings::Fields() {
  static const Engine::FieldTable<AudioManagerSettings> table{
      {"PlayablePrefab", &AudioManagerSettings::PlayablePrefab},
      {"SoundMixer", &AudioManagerSettings::SoundMixer},
      {"MusicMixer", &AudioManagerSettings::MusicMixer},
  };
  return table;
}

}  // namespace Game::Managers::AudioManager
