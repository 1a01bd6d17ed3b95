/*
 * Loads two goal sounds in the background and plays them on request. Initialize starts both loads,
 * each callback fills its own clip field, and the play methods share one helper that stays silent
 * while the clip is empty.
 */
#include "rules/GoalManager/GoalAudioHandler.h"

#include "frame/Audio/AudioManager.h"
#include "frame/Audio/IAudioLoader.h"
#include "platform/audio/AudioClip.h"

namespace Game::Managers::GoalManager {

GoalAudioHandler::GoalAudioHandler(AudioManager::AudioManager& audioManager,
                                   AudioManager::IAudioLoader& audioLoaderResource)
    : _audioManager(audioManager), _audioLoaderResource(audioLoaderResource) {}

void GoalAudioHandler::Initialize() {
  Engine::LifetimeToken alive = _lifetime.Token();
  // The callback may run after this handler is gone, so it tests the captured token before
  // touching any member.
  _audioLoaderResource.LoadAudioClipAsync(UpdatedClip, [this, alive](std::shared_ptr<const ::Audio::AudioClip> clip) {
    if (alive.IsAlive()) _updatedAudioClip = std::move(clip);
  });
  _audioLoaderResource.LoadAudioClipAsync(CompletedClip,
                                          [this, alive](std::shared_ptr<const ::Audio::AudioClip> clip) {
                                            if (alive.IsAlive()) _completedAudioClip = std::move(clip);
                                          });
}

// Stops only late callbacks from storing their clips; clips that already arrived are kept.
void GoalAudioHandler::Dispose() { _lifetime.Expire(); }

void GoalAudioHandler::PlayUpdated() { Play(_updatedAudioClip); }

void GoalAudioHandler::PlayCompleted() { Play(_completedAudioClip); }

void GoalAudioHandler::Play(const std::shared_ptr<const ::Audio::AudioClip>& clip) {
  if (!clip) return;
  _audioManager.Play(clip, AudioManager::EPlayMode::Single, 0, false, AudioManager::EMixer::Sound, true);
}

}  // namespace Game::Managers::GoalManager
