#pragma once
#include "frame/Audio/EUIAudioClip.h"

namespace Game::Managers::AudioManager::Signals {

// An interface sound that ducks the music around itself.
struct UIAudioPlaySignalMusicCrowdingOut {
  EUIAudioClip AudioClip = EUIAudioClip::BonusClick;
  bool IsIgnorePause = true;
};

}  // namespace Game::Managers::AudioManager::Signals
