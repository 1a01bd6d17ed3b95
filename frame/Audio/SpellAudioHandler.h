#pragma once
#include <map>
#include <memory>
#include <optional>

#include "frame/Audio/ESpellAudioClips.h"
#include "kernel/SpellManager/ESpellType.h"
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

// Plays the click of a spell when it starts and a chime when a spell becomes castable. It asks for
// every clip at construction; a spell heard before its clip arrived plays nothing. The spells'
// installer binds it into the level's scope, where SpellStartedSignal and SpellReadySignal are
// declared.
class SpellAudioHandler final : public DI::IDisposable {
 public:
  SpellAudioHandler(IAudioLoader& audioLoader, AudioManager& audioManager, DI::SignalBus& signalBus);
  ~SpellAudioHandler() override;

  // Unsubscribes; loads still under way are dropped.
  void Dispose() override;

  bool HasLoaded(ESpellAudioClips clip) const { return _clips.count(clip) != 0; }
  // The click of a started spell; none for a type outside the four.
  static std::optional<ESpellAudioClips> ClipOf(SpellManager::ESpellType spellType);

 private:
  void Play(ESpellAudioClips clip);

  AudioManager& _audioManager;
  std::map<ESpellAudioClips, std::shared_ptr<const ::Audio::AudioClip>> _clips;
  DI::Subscription _startedSubscription;
  DI::Subscription _readySubscription;
  Engine::LifetimeGuard _lifetime;
};

}  // namespace Game::Managers::AudioManager
