/*
 * Keeps an image in step with the music or the sound switch. The constructor reads the current
 * setting once, and from then on the signal's own flags decide, so the settings object is not
 * kept. Both paths end in ShowState, which picks one of the two sprites.
 */
#include "windows/Buttons/AudioStateIcon.h"

#include "frame/Audio/AudioSettings.h"
#include "frame/Audio/Signals/AudioSettingsUpdatedSignal.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Image.h"

namespace Game::UI::Buttons {

using Managers::AudioManager::AudioSettings;
using Managers::AudioManager::Signals::AudioSettingsUpdatedSignal;

AudioStateIcon::AudioStateIcon(Switch which, AudioSettings& audioSettings, DI::SignalBus* signalBus,
                               ::UI::Image& image, Render::AtlasSpriteRef enabledSprite,
                               Render::AtlasSpriteRef disabledSprite)
    : EnabledSprite(std::move(enabledSprite)),
      DisabledSprite(std::move(disabledSprite)),
      _which(which),
      _image(image) {
  // The handler captures `this`, so the subscription is held as a member beside the state it uses,
  // and the class can't be copied.
  if (signalBus)
    _updated = signalBus->Subscribe<AudioSettingsUpdatedSignal>(
        [this](const AudioSettingsUpdatedSignal& s) { OnAudioSettingsUpdated(s); });
  // The signal only tells of updates, so the first picture has to come from the settings directly.
  ShowState(which == Switch::Music ? audioSettings.MusicEnabled() : audioSettings.SoundEnabled());
}

void AudioStateIcon::OnAudioSettingsUpdated(const AudioSettingsUpdatedSignal& signal) {
  // The signal carries both flags; an icon for music ignores the sound flag and the other way
  // round.
  ShowState(_which == Switch::Music ? signal.MusicFlag : signal.SoundFlag);
}

void AudioStateIcon::ShowState(bool on) { _image.SetAtlasSprite(on ? EnabledSprite : DisabledSprite); }

UIMusicButton::UIMusicButton(AudioSettings& audioSettings, DI::SignalBus* signalBus, ::UI::Image& image)
    : AudioStateIcon(Switch::Music, audioSettings, signalBus, image, {"WindowsUI", "MusicOn"},
                     {"WindowsUI", "MusicOff"}) {}

UISoundButton::UISoundButton(AudioSettings& audioSettings, DI::SignalBus* signalBus, ::UI::Image& image)
    : AudioStateIcon(Switch::Sound, audioSettings, signalBus, image, {"WindowsUI", "SoundOn"},
                     {"WindowsUI", "SoundOff"}) {}

}  // namespace Game::UI::Buttons
