#pragma once
#include "platform/di/Subscription.h"
#include "platform/render/AtlasSpriteRef.h"

namespace DI {
class SignalBus;
}
namespace UI {
class Image;
}
namespace Game::Managers::AudioManager {
class AudioSettings;
namespace Signals {
struct AudioSettingsUpdatedSignal;
}
}  // namespace Game::Managers::AudioManager

namespace Game::UI::Buttons {

// An image that shows whether one of the two audio switches (music or sound) is on, following
// every AudioSettingsUpdatedSignal. It only shows the state; the settings window switches it.
class AudioStateIcon {
 public:
  enum class Switch { Music, Sound };

  // Without a signal bus the icon shows the state at construction and no later change.
  AudioStateIcon(Switch which, Managers::AudioManager::AudioSettings& audioSettings, DI::SignalBus* signalBus,
                 ::UI::Image& image, Render::AtlasSpriteRef enabledSprite, Render::AtlasSpriteRef disabledSprite);
  AudioStateIcon(const AudioStateIcon&) = delete;
  AudioStateIcon& operator=(const AudioStateIcon&) = delete;

  void OnAudioSettingsUpdated(const Managers::AudioManager::Signals::AudioSettingsUpdatedSignal& signal);

  const Render::AtlasSpriteRef EnabledSprite;
  const Render::AtlasSpriteRef DisabledSprite;

 private:
  void ShowState(bool on);

  Switch _which;
  ::UI::Image& _image;
  DI::Subscription _updated;
};

// The music switch's icon ("MusicOn" / "MusicOff" of the windows' atlas).
class UIMusicButton final : public AudioStateIcon {
 public:
  UIMusicButton(Managers::AudioManager::AudioSettings& audioSettings, DI::SignalBus* signalBus, ::UI::Image& image);
};

// The sound switch's icon ("SoundOn" / "SoundOff" of the windows' atlas).
class UISoundButton final : public AudioStateIcon {
 public:
  UISoundButton(Managers::AudioManager::AudioSettings& audioSettings, DI::SignalBus* signalBus, ::UI::Image& image);
};

}  // namespace Game::UI::Buttons
