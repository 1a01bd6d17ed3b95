/*
 * Wraps one audio source so that it can be spawned, faded, paused and returned again and again. A
 * spawn through OnSpawned loads the clip and starts playback, and OnDespawned undoes that. In
 * between, callers adjust loop, mixer and volume through setters that do nothing once the source
 * is gone. Loop, volume, mixer and the two flags survive a return, so whoever spawns a player must
 * set the ones that matter.
 */
#include "frame/Audio/PlayableAudio.h"

#include "kernel/GameManager/Signals/GamePauseChangedSignal.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/di/SignalBus.h"
#include "platform/tween/TweenShortcuts.h"

namespace Game::Managers::AudioManager {

using GameManager::Signals::GamePauseChangedSignal;

PlayableAudio::PlayableAudio(::Audio::AudioSource& source, DI::SignalBus* signalBus, Tween::TweenSystem& tweens,
                             Engine::IRandom& random)
    : _audioSource(&source), _tweens(tweens), _random(random) {
  // Without a bus the subscription stays empty and the player plays on through a game pause.
  if (signalBus) {
    _pauseSubscription = signalBus->Subscribe<GamePauseChangedSignal>(
        [this](const GamePauseChangedSignal& s) { OnGamePauseChanged(s.Flag); });
  }
}

::Audio::AudioSource* PlayableAudio::Source() const { return _audioSource.Get(); }

std::shared_ptr<const ::Audio::AudioClip> PlayableAudio::Clip() const {
  auto* source = Source();
  return source ? source->Clip() : nullptr;
}

bool PlayableAudio::IsPlaying() const {
  auto* source = Source();
  return source && source->IsPlaying();
}

void PlayableAudio::SetMixer(::Audio::AudioMixerGroup* group) {
  if (auto* source = Source()) source->SetOutputAudioMixerGroup(group);
}

void PlayableAudio::SetMode(EPlayMode mode) {
  if (auto* source = Source()) source->SetLoop(mode == EPlayMode::Loop);
}

void PlayableAudio::SetVolume(float volume) {
  if (auto* source = Source()) source->SetVolume(volume);
}

float PlayableAudio::GetVolume() const {
  auto* source = Source();
  return source ? source->Volume() : 0.0f;
}

// The old fade is killed first, or it would keep writing the volume against the new one. With from
// 0, to 1, time 2 and delay 0.5 the volume is 0 at once and reaches 1 after 2.5 seconds.
void PlayableAudio::FadeFromTo(float from, float to, float time, float delay) {
  _fade.Kill();
  SetVolume(from);
  _fade = Tween::ToFloat(
      _tweens, Engine::Handle<Engine::Object>(this), [this] { return GetVolume(); },
      [this](float v) { SetVolume(v); }, to, time);
  if (delay > 0) _fade.SetDelay(delay);
}

// Call it after the spawn, which rewinds to 0. A 60 second clip starts somewhere in its first 30
// seconds; without a clip the position is left alone.
void PlayableAudio::SetRandomPosition() {
  auto* source = Source();
  if (!source || !source->Clip()) return;
  source->SetTime(_random.RangeFloat(0.0f, source->Clip()->Length() / 2));
}

void PlayableAudio::OnSpawned(std::shared_ptr<const ::Audio::AudioClip> clip) {
  _spawned = true;
  // Makes refs to earlier spawns of this player read as none.
  ++_spawnGeneration;
  if (auto* source = Source()) {
    source->SetClip(std::move(clip));
    source->SetTime(0);
    source->Play();
  }
}

void PlayableAudio::OnDespawned() {
  _spawned = false;
  // A fade left running would go on changing the volume of the next sound played here.
  _fade.Kill();
  _fade = {};
  if (auto* source = Source()) {
    source->Stop();
    source->SetClip(nullptr);
  }
}

void PlayableAudio::OnGamePauseChanged(bool paused) {
  // The flag is read when the signal arrives, so it has to be set before the pause it should
  // ignore.
  if (_isIgnorePause) return;
  auto* source = Source();
  if (!source) return;
  if (paused)
    source->Pause();
  else
    source->UnPause();
}

}  // namespace Game::Managers::AudioManager
