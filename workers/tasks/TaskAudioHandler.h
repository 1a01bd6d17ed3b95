#pragma once
#include <memory>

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
}  // namespace Game::Managers::AudioManager

namespace Game::Managers::TaskManager {

// The order sounds: "Other/ClickTask" for every task made, "Other/ErrorTask" for every refusal. A
// clip that has not arrived yet plays nothing.
class TaskAudioHandler final : public DI::IDisposable {
 public:
  TaskAudioHandler(DI::SignalBus& signalBus, AudioManager::AudioManager& audioManager,
                   AudioManager::IAudioLoader& audioLoader);
  void Dispose() override;

 private:
  void Play(const std::shared_ptr<const ::Audio::AudioClip>& clip);

  DI::SignalBus& _signalBus;
  AudioManager::AudioManager& _audioManager;
  std::shared_ptr<const ::Audio::AudioClip> _createdClip;
  std::shared_ptr<const ::Audio::AudioClip> _failedClip;
  DI::Subscription _created, _notEnoughResources, _notEnoughWorkers, _pathBlocked, _notEnoughFreeWorkers;
  Engine::LifetimeGuard _lifetime;
};

}  // namespace Game::Managers::TaskManager
