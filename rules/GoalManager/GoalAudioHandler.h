#pragma once
#include <memory>

#include "platform/core/LifetimeGuard.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"

namespace Audio {
class AudioClip;
}
namespace Game::Managers::AudioManager {
class AudioManager;
class IAudioLoader;
}  // namespace Game::Managers::AudioManager

namespace Game::Managers::GoalManager {

// The goal sounds: a short chime when a goal moves, a longer one when it is met. The clips are asked
// for when the handler starts; a goal that moves before they arrive plays nothing.
class GoalAudioHandler final : public DI::IInitializable, public DI::IDisposable {
 public:
  static constexpr const char* UpdatedClip = "Goal/Updated";
  static constexpr const char* CompletedClip = "Goal/Completed";

  GoalAudioHandler(AudioManager::AudioManager& audioManager, AudioManager::IAudioLoader& audioLoaderResource);

  void Initialize() override;
  // Loads still under way are dropped.
  void Dispose() override;

  void PlayUpdated();
  void PlayCompleted();

 private:
  void Play(const std::shared_ptr<const ::Audio::AudioClip>& clip);

  AudioManager::AudioManager& _audioManager;
  AudioManager::IAudioLoader& _audioLoaderResource;
  std::shared_ptr<const ::Audio::AudioClip> _updatedAudioClip;
  std::shared_ptr<const ::Audio::AudioClip> _completedAudioClip;
  Engine::LifetimeGuard _lifetime;
};

}  // namespace Game::Managers::GoalManager
