#pragma once
#include <functional>
#include <map>
#include <memory>

#include "frame/Audio/EUIAudioClip.h"
#include "platform/core/LifetimeGuard.h"
#include "platform/di/IDisposable.h"
#include "platform/di/Subscription.h"

namespace Audio {
class AudioClip;
}
namespace DI {
class SignalBus;
}

namespace Game::Managers::AudioManager {

class AudioManager;
class IAudioLoader;
class MusicManager;
namespace Signals {
struct UIAudioPlaySignal;
struct UIAudioPlaySignalMusicCrowdingOut;
}  // namespace Signals

// Plays the interface sounds asked for by UIAudioPlaySignal (and, ducking the music around them, by
// UIAudioPlaySignalMusicCrowdingOut). It asks for every clip at construction; a sound asked for
// before its clip arrived plays nothing.
class AudioUIHandler final : public DI::IDisposable {
 public:
  using EUIAudioClip = ::Game::Managers::AudioManager::EUIAudioClip;

  // `musicManager` is asked for the music only when a ducking sound plays.
  AudioUIHandler(IAudioLoader& audioLoader, AudioManager& audioManager, DI::SignalBus& signalBus,
                 std::function<MusicManager&()> musicManager);
  ~AudioUIHandler() override;

  // Unsubscribes and forgets the clips; loads still under way are dropped.
  void Dispose() override;

  // Whether the clip's load has answered (with a clip or with none).
  bool HasLoaded(EUIAudioClip clip) const { return _clips.count(clip) != 0; }

 private:
  void OnPlay(const Signals::UIAudioPlaySignal& signal);
  void OnPlayCrowdingOut(const Signals::UIAudioPlaySignalMusicCrowdingOut& signal);
  std::shared_ptr<const ::Audio::AudioClip> Find(EUIAudioClip clip) const;

  AudioManager& _audioManager;
  std::function<MusicManager&()> _musicManager;
  std::map<EUIAudioClip, std::shared_ptr<const ::Audio::AudioClip>> _clips;
  DI::Subscription _playSubscription;
  DI::Subscription _crowdingOutSubscription;
  Engine::LifetimeGuard _lifetime;
};

}  // namespace Game::Managers::AudioManager
