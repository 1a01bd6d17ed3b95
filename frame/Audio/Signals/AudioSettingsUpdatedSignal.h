#pragma once

namespace Game::Managers::AudioManager::Signals {

// Always the four current settings; volumes 0 to 100.
struct AudioSettingsUpdatedSignal {
  bool SoundFlag = true;
  bool MusicFlag = true;
  float SoundVolume = 80;
  float MusicVolume = 80;
};

}  // namespace Game::Managers::AudioManager::Signals
