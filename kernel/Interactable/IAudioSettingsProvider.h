#pragma once
#include "kernel/Settings/AudioSettings.h"

namespace Game::Entities::Interactable::Interfaces {

// A state's authored sounds, by clip name.
class IAudioSettingsProvider {
 public:
  virtual ~IAudioSettingsProvider() = default;
  virtual const Settings::AudioSettings& GetAudioSettings() const = 0;
};

}  // namespace Game::Entities::Interactable::Interfaces
