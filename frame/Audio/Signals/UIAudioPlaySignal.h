#pragma once
#include "frame/Audio/EUIAudioClip.h"

namespace Game::Managers::AudioManager::Signals {

// Plays an interface sound on the sound group.
struct UIAudioPlaySignal {
  EUIAudioClip AudioClip = EUIAudioClip::BonusClick;
  bool IsIgnorePause = true;
};

}  // namespace Game::Managers::AudioManager::Signals
