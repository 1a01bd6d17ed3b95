#pragma once
#include <cstdint>
#include <memory>

#include "frame/Audio/EPlayMode.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/di/Subscription.h"
#include "platform/tween/TweenHandle.h"

namespace Audio {
class AudioClip;
class AudioMixerGroup;
class AudioSource;
}  // namespace Audio
namespace DI {
class SignalBus;
}
namespace Engine {
class IRandom;
}
namespace Tween {
class TweenSystem;
}

namespace Game::Managers::AudioManager {

// One pooled player: a component on a copy of the authored player template, driving the audio
// source found among the template's children. It pauses and resumes with the game unless told to
// ignore the pause. Players are reused: keep a PlayableAudioRef, never the player itself.
class PlayableAudio final : public Engine::Component {
 public:
  class Pool;

  // `signalBus` may be null (no pause following). The source, the tweens and the random source
  // must outlive the player.
  PlayableAudio(::Audio::AudioSource& source, DI::SignalBus* signalBus, Tween::TweenSystem& tweens,
                Engine::IRandom& random);

  // Playing or paused (a paused player is not finished).
  bool IsPlaying() const;
  bool GetAutoDespawn() const { return _autoDespawn; }
  void SetAutoDespawn(bool autoDespawn) { _autoDespawn = autoDespawn; }
  void SetMixer(::Audio::AudioMixerGroup* group);
  // Loops when `Loop`.
  void SetMode(EPlayMode mode);
  void SetIgnorePause(bool isIgnorePause) { _isIgnorePause = isIgnorePause; }
  bool GetIgnorePause() const { return _isIgnorePause; }
  // 0 to 1.
  void SetVolume(float volume);
  float GetVolume() const;
  // Volume `from` at once, then a tween to `to` over `time` seconds, starting after `delay` seconds
  // when that is above 0. A new fade replaces the one under way.
  void FadeFromTo(float from, float to, float time, float delay);
  // With a clip: a random time between 0 and half the clip's length, both included.
  void SetRandomPosition();

  ::Audio::AudioSource* Source() const;
  std::shared_ptr<const ::Audio::AudioClip> Clip() const;

  // The pool's side: spawning sets the clip, rewinds to 0 and plays; returning kills the volume
  // fade, stops and clears the clip.
  void OnSpawned(std::shared_ptr<const ::Audio::AudioClip> clip);
  void OnDespawned();
  bool IsSpawned() const { return _spawned; }
  // Goes up with every spawn; what a PlayableAudioRef checks.
  uint32_t SpawnGeneration() const { return _spawnGeneration; }

 private:
  void OnGamePauseChanged(bool paused);

  Engine::Handle<::Audio::AudioSource> _audioSource;
  Tween::TweenSystem& _tweens;
  Engine::IRandom& _random;
  DI::Subscription _pauseSubscription;
  Tween::TweenHandle _fade;
  bool _isIgnorePause = false;
  bool _autoDespawn = false;
  bool _spawned = false;
  uint32_t _spawnGeneration = 0;
};

}  // namespace Game::Managers::AudioManager
