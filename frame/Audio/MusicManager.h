#pragma once
#include <cstdint>
#include <memory>

#include "frame/Audio/MusicManagerInstaller.h"
#include "frame/Audio/PlayableAudioRef.h"
#include "platform/core/LifetimeGuard.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/di/ITickable.h"
#include "platform/di/Subscription.h"

namespace Audio {
class AudioClip;
}
namespace DI {
class SignalBus;
}
namespace Engine {
class IRandom;
}
namespace Game::Managers::GameManager::Signals {
struct GameStateChangedSignal;
}

namespace Game::Managers::AudioManager {

class AudioManager;
class IAudioLoader;

// Chooses the background music from the game state: the menu track, a random gameplay track, the
// comics track at 0.2 volume and the victory track once, each faded in, and starts the next track
// when one ends. At most one track is kept at a time; a track whose load is still under way when
// the music changes again is dropped when it arrives, so two tracks never overlap.
class MusicManager final : public DI::IInitializable, public DI::ITickable, public DI::IDisposable {
 public:
  enum class EMode : int32_t { Menu = 0, Gameplay = 1, Comics = 2, Victory = 3 };

  MusicManager(IAudioLoader& audioLoader, AudioManager& audioManager,
               const MusicManagerInstaller::MusicSettings& musicSettings, DI::SignalBus& signalBus,
               Engine::IRandom& random);

  // When a track is kept: volume 1, faded to 0 over 0.2 s.
  void FadeOut();
  // When a track is kept: volume 0, faded to 1 over 0.2 s after `delay` seconds.
  void FadeIn(float delay);
  // Stops the kept track and starts the current mode's music.
  void UpdateMusicState();

  void Initialize() override;
  // A kept track that stopped playing is followed by the mode's music again.
  void Tick() override;
  void Dispose() override;

  EMode CurrentMode() const { return _currentMode; }
  const PlayableAudioRef& CurrentPlayable() const { return _currentPlayable; }
  bool VictoryAlreadyPlay() const { return _victoryAlreadyPlay; }

 private:
  void OnGameStateChanged(const GameManager::Signals::GameStateChangedSignal& signal);
  void OnClipLoaded(std::shared_ptr<const ::Audio::AudioClip> clip, EMode mode);

  IAudioLoader& _audioLoader;
  AudioManager& _audioManager;
  MusicManagerInstaller::MusicSettings _musicSettings;
  DI::SignalBus& _signalBus;
  Engine::IRandom& _random;
  EMode _currentMode = EMode::Menu;
  PlayableAudioRef _currentPlayable;
  bool _victoryAlreadyPlay = false;
  // Counts the restarts; a load answers only the restart that asked for it.
  uint64_t _request = 0;
  Engine::LifetimeGuard _lifetime;
  DI::Subscription _stateSubscription;
};

}  // namespace Game::Managers::AudioManager
