#pragma once
#include <memory>
#include <vector>

#include "frame/Audio/EMixer.h"
#include "frame/Audio/EPlayMode.h"
#include "frame/Audio/PlayableAudioPool.h"
#include "frame/Audio/PlayableAudioRef.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/di/ITickable.h"
#include "platform/di/Subscription.h"

namespace Audio {
class AudioClip;
class AudioMixerGroup;
}  // namespace Audio
namespace DI {
class SignalBus;
}
namespace Engine {
class ITime;
}
namespace Game::Managers::GameManager {
class GamePauseManager;
}

namespace Game::Managers::AudioManager {

class AudioSettings;
namespace Signals {
struct AudioSettingsUpdatedSignal;
}

// Plays every sound and music clip on pooled players, routes them to the sound or the music group,
// turns the user's volumes into the groups' decibels, and gives players back to the pool when they
// end, time out or are stopped.
class AudioManager final : public DI::IInitializable, public DI::ITickable, public DI::IDisposable {
 public:
  using EPlayMode = ::Game::Managers::AudioManager::EPlayMode;
  using EMixer = ::Game::Managers::AudioManager::EMixer;
  // A player started with a time limit, and the seconds it has left.
  struct KeyValuePair {
    PlayableAudioRef Key;
    float Value = 0;
  };

  AudioManager(PlayableAudio::Pool& playablePool, DI::SignalBus& signalBus,
               GameManager::GamePauseManager& gamePauseManager, AudioSettings& audioSettings,
               ::Audio::AudioMixerGroup& soundMixer, ::Audio::AudioMixerGroup& musicMixer, const Engine::ITime& time);

  // None for no clip. Volume 1. With `timeout` above 0 the player goes back to the pool after that
  // many seconds of unpaused game; otherwise, with `autoDespawn`, once it stopped playing; otherwise
  // only through Stop.
  PlayableAudioRef Play(std::shared_ptr<const ::Audio::AudioClip> audioClip, EPlayMode playMode, float timeout,
                        bool isIgnorePause, EMixer mixer, bool autoDespawn);
  // Ends a player this manager tracks; anything else (none, stale, untracked) is ignored.
  void Stop(const PlayableAudioRef& playable);

  // Subscribes to the settings and applies them at once.
  void Initialize() override;
  // The release sweep: at most one timed and one untimed player a frame.
  void Tick() override;
  void Dispose() override;

  // Decibels of a linear volume 0..1: 0 → -80, 0.2 → -40, 1 → 0, linear in between on each side.
  static float PreprocessVolume(float volume);
  static float Remap(float value, float low1, float high1, float low2, float high2);

  const std::vector<PlayableAudioRef>& CurrentPlayables() const { return _currentPlayables; }
  const std::vector<KeyValuePair>& CurrentTimeouts() const { return _currentTimeouts; }

 private:
  void OnAudioSettingsUpdated(const Signals::AudioSettingsUpdatedSignal& signal);

  PlayableAudio::Pool& _playablePool;
  DI::SignalBus& _signalBus;
  GameManager::GamePauseManager& _gamePauseManager;
  AudioSettings& _audioSettings;
  ::Audio::AudioMixerGroup& _soundMixer;
  ::Audio::AudioMixerGroup& _musicMixer;
  const Engine::ITime& _time;
  std::vector<PlayableAudioRef> _currentPlayables;
  std::vector<KeyValuePair> _currentTimeouts;
  DI::Subscription _settingsSubscription;
};

}  // namespace Game::Managers::AudioManager
