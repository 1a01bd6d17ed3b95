/*
 * Plays clips on pooled players and sweeps finished ones back into the pool. Play files each
 * player in one of two lists, by whether it has a timeout; Stop and Tick remove the entry as they
 * despawn its player. Tick ages the timed list only while the game is unpaused, but sweeps the
 * untimed list during a pause as well. Separately, Initialize subscribes to the settings signal,
 * and each signal sets the decibels of both mixer groups until Dispose ends the subscription.
 */
#include "frame/Audio/AudioManager.h"

#include <algorithm>

#include "frame/Audio/AudioSettings.h"
#include "frame/Audio/Signals/AudioSettingsUpdatedSignal.h"
#include "frame/GameManager/GamePauseManager.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Time.h"
#include "platform/di/SignalBus.h"

namespace Game::Managers::AudioManager {

namespace {
// AudioManagerInstaller checks the groups for these two parameters with literals of its own, so a
// rename has to be made in both places.
constexpr const char* SoundVolumeParameter = "SoundVolume";
constexpr const char* MusicVolumeParameter = "MusicVolume";

// A volume from 0 to 100 in decibels, or silence when switched off.
float Decibels(bool enabled, float volume) {
  return enabled ? AudioManager::PreprocessVolume(volume / 100.0f) : ::Audio::AudioMixer::SilenceDecibels;
}
}  // namespace

AudioManager::AudioManager(PlayableAudio::Pool& playablePool, DI::SignalBus& signalBus,
                           GameManager::GamePauseManager& gamePauseManager, AudioSettings& audioSettings,
                           ::Audio::AudioMixerGroup& soundMixer, ::Audio::AudioMixerGroup& musicMixer,
                           const Engine::ITime& time)
    : _playablePool(playablePool),
      _signalBus(signalBus),
      _gamePauseManager(gamePauseManager),
      _audioSettings(audioSettings),
      _soundMixer(soundMixer),
      _musicMixer(musicMixer),
      _time(time) {}

float AudioManager::Remap(float value, float low1, float high1, float low2, float high2) {
  // The result is not clamped to the target range, and low1 and high1 must differ.
  return (value - low1) * (high2 - low2) / (high1 - low1) + low2;
}

float AudioManager::PreprocessVolume(float volume) {
  // Both branches give -40 at 0.2, so there is no jump. A user volume of 10 arrives as 0.1 and
  // gives -60 dB; 50 arrives as 0.5 and gives 0.3 * 40 / 0.8 - 40 = -25 dB.
  if (volume <= 0.2f) return Remap(volume, 0.0f, 0.2f, -80.0f, -40.0f);
  return Remap(volume, 0.2f, 1.0f, -40.0f, 0.0f);
}

PlayableAudioRef AudioManager::Play(std::shared_ptr<const ::Audio::AudioClip> audioClip, EPlayMode playMode,
                                    float timeout, bool isIgnorePause, EMixer mixer, bool autoDespawn) {
  if (!audioClip) return {};
  PlayableAudioRef ref = _playablePool.Spawn(std::move(audioClip));
  PlayableAudio* player = ref.Get();
  player->SetMixer(mixer == EMixer::Music ? &_musicMixer : &_soundMixer);
  player->SetAutoDespawn(autoDespawn);
  player->SetMode(playMode);
  player->SetIgnorePause(isIgnorePause);
  player->SetVolume(1.0f);
  // A player goes into exactly one list. In the timed list Tick looks only at the seconds left,
  // neither at the auto-despawn flag nor at whether the clip has ended.
  if (timeout > 0)
    _currentTimeouts.push_back({ref, timeout});
  else
    _currentPlayables.push_back(ref);
  return ref;
}

void AudioManager::Stop(const PlayableAudioRef& playable) {
  if (!playable) return;  // already back in the pool: it may be someone else's sound by now
  auto untimed = std::find(_currentPlayables.begin(), _currentPlayables.end(), playable);
  if (untimed != _currentPlayables.end()) {
    // Despawning comes before the erase because the argument may be a reference to this very
    // entry, as CurrentPlayables hands out the list itself.
    _playablePool.Despawn(playable);
    _currentPlayables.erase(untimed);
    return;
  }
  auto timed = std::find_if(_currentTimeouts.begin(), _currentTimeouts.end(),
                            [&playable](const KeyValuePair& e) { return e.Key == playable; });
  if (timed != _currentTimeouts.end()) {
    _playablePool.Despawn(playable);
    _currentTimeouts.erase(timed);
  }
}

void AudioManager::Tick() {
  if (!_gamePauseManager.IsPaused()) {
    const float dt = _time.DeltaTime();
    for (auto it = _currentTimeouts.begin(); it != _currentTimeouts.end();) {
      if (!it->Key) {  // its object is gone with the world; nothing to return
        it = _currentTimeouts.erase(it);
        continue;
      }
      it->Value -= dt;
      // Exactly 0 is not yet over: with a timeout of 0.5 and frames of 0.25 the value goes 0.25,
      // 0, -0.25, and the third frame releases the player.
      if (it->Value < 0) {
        _playablePool.Despawn(it->Key);
        _currentTimeouts.erase(it);
        break;  // later entries are not counted down this frame
      }
      ++it;
    }
  }
  for (auto it = _currentPlayables.begin(); it != _currentPlayables.end();) {
    PlayableAudio* player = it->Get();
    if (!player) {
      it = _currentPlayables.erase(it);
      continue;
    }
    // A paused player counts as playing, so a sound paused with the game is never reclaimed.
    if (!player->IsPlaying() && player->GetAutoDespawn()) {
      _playablePool.Despawn(*it);
      // Erasing invalidates the iterator; the break leaves the loop before it is used again.
      _currentPlayables.erase(it);
      break;
    }
    ++it;
  }
}

void AudioManager::Initialize() {
  _settingsSubscription = _signalBus.Subscribe<Signals::AudioSettingsUpdatedSignal>(
      [this](const Signals::AudioSettingsUpdatedSignal& s) { OnAudioSettingsUpdated(s); });
  // Applies the stored settings by hand, so the mixer has the user's volumes before any signal
  // arrives.
  OnAudioSettingsUpdated({_audioSettings.SoundEnabled(), _audioSettings.MusicEnabled(), _audioSettings.SoundVolume(),
                          _audioSettings.MusicVolume()});
}

void AudioManager::Dispose() { _settingsSubscription.Unsubscribe(); }

void AudioManager::OnAudioSettingsUpdated(const Signals::AudioSettingsUpdatedSignal& signal) {
  _soundMixer.Mixer().SetFloat(SoundVolumeParameter, Decibels(signal.SoundFlag, signal.SoundVolume));
  _musicMixer.Mixer().SetFloat(MusicVolumeParameter, Decibels(signal.MusicFlag, signal.MusicVolume));
}

}  // namespace Game::Managers::AudioManager
