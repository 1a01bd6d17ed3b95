/*
 * Turns interface-sound signals into playback. The constructor requests the clips and subscribes;
 * arriving clips fill a map that both signal handlers look up, and Dispose ends the subscriptions
 * and the acceptance of late clips. The crowding-out path also fades the music around the sound.
 */
#include "frame/Audio/AudioUIHandler.h"

#include "frame/Audio/AudioManager.h"
#include "frame/Audio/IAudioLoader.h"
#include "frame/Audio/MusicManager.h"
#include "frame/Audio/Signals/UIAudioPlaySignal.h"
#include "frame/Audio/Signals/UIAudioPlaySignalMusicCrowdingOut.h"
#include "platform/audio/AudioClip.h"
#include "platform/di/SignalBus.h"

namespace Game::Managers::AudioManager {

AudioUIHandler::AudioUIHandler(IAudioLoader& audioLoader, AudioManager& audioManager, DI::SignalBus& signalBus,
                               std::function<MusicManager&()> musicManager)
    : _audioManager(audioManager), _musicManager(std::move(musicManager)) {
  // A clip can arrive after Dispose, so each callback carries this token and checks it before it
  // touches the map through the captured pointer.
  Engine::LifetimeToken alive = _lifetime.Token();
  for (int32_t i = 0; i < EUIAudioClipCount; ++i) {
    auto value = static_cast<EUIAudioClip>(i);
    audioLoader.LoadAudioClipAsync("Other/" + ToString(value),
                                   [this, alive, value](std::shared_ptr<const ::Audio::AudioClip> clip) {
                                     // A null clip is stored as well: HasLoaded then reports an
                                     // answer, while Find still returns null and nothing plays.
                                     if (alive.IsAlive()) _clips[value] = std::move(clip);
                                   });
  }
  _playSubscription = signalBus.Subscribe<Signals::UIAudioPlaySignal>(
      [this](const Signals::UIAudioPlaySignal& s) { OnPlay(s); });
  _crowdingOutSubscription = signalBus.Subscribe<Signals::UIAudioPlaySignalMusicCrowdingOut>(
      [this](const Signals::UIAudioPlaySignalMusicCrowdingOut& s) { OnPlayCrowdingOut(s); });
}

AudioUIHandler::~AudioUIHandler() = default;

void AudioUIHandler::Dispose() {
  _playSubscription.Unsubscribe();
  _crowdingOutSubscription.Unsubscribe();
  _lifetime.Expire();
  _clips.clear();
}

std::shared_ptr<const ::Audio::AudioClip> AudioUIHandler::Find(EUIAudioClip clip) const {
  auto it = _clips.find(clip);
  return it == _clips.end() ? nullptr : it->second;
}

void AudioUIHandler::OnPlay(const Signals::UIAudioPlaySignal& signal) {
  auto clip = Find(signal.AudioClip);
  if (!clip) return;
  _audioManager.Play(std::move(clip), EPlayMode::Single, 0, signal.IsIgnorePause, EMixer::Sound, true);
}

void AudioUIHandler::OnPlayCrowdingOut(const Signals::UIAudioPlaySignalMusicCrowdingOut& signal) {
  auto clip = Find(signal.AudioClip);
  if (!clip) return;
  MusicManager& music = _musicManager();
  music.FadeOut();
  // Has to be read before the clip is moved away in the next call. For a 3-second sound the music
  // starts to return after 1.5 seconds.
  const float half = clip->Length() / 2;
  _audioManager.Play(std::move(clip), EPlayMode::Single, 0, signal.IsIgnorePause, EMixer::Music, true);
  music.FadeIn(half);
}

}  // namespace Game::Managers::AudioManager
