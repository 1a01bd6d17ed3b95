/*
 * Plays one sound when a task is created and another, shared by four signals, when its creation
 * fails. The constructor requests both clips and subscribes; each signal then goes through Play,
 * which uses whatever clip has arrived by then. Dispose ends the subscriptions.
 */
#include "workers/tasks/TaskAudioHandler.h"

#include "frame/Audio/AudioManager.h"
#include "frame/Audio/IAudioLoader.h"
#include "kernel/Tasks/Signals/TaskCreatedSignal.h"
#include "kernel/Tasks/Signals/TaskCreationFailedNotEnoughFreeWorkersSignal.h"
#include "kernel/Tasks/Signals/TaskCreationFailedNotEnoughResourcesSignal.h"
#include "kernel/Tasks/Signals/TaskCreationFailedNotEnoughWorkersSignal.h"
#include "kernel/Tasks/Signals/TaskCreationFailedPathBlockedSignal.h"
#include "platform/di/SignalBus.h"

namespace Game::Managers::TaskManager {

using Clip = std::shared_ptr<const ::Audio::AudioClip>;

TaskAudioHandler::TaskAudioHandler(DI::SignalBus& signalBus, AudioManager::AudioManager& audioManager,
                                   AudioManager::IAudioLoader& audioLoader)
    : _signalBus(signalBus), _audioManager(audioManager) {
  // The load may finish after this handler is gone, so the callback tests the token before it
  // touches `this`.
  audioLoader.LoadAudioClipAsync("Other/ClickTask", [this, alive = _lifetime.Token()](Clip clip) {
    if (alive.IsAlive()) _createdClip = std::move(clip);
  });
  audioLoader.LoadAudioClipAsync("Other/ErrorTask", [this, alive = _lifetime.Token()](Clip clip) {
    if (alive.IsAlive()) _failedClip = std::move(clip);
  });
  // The lambda reads the member when the signal fires, not now, so a clip that loads later is
  // still picked up.
  _created = _signalBus.Subscribe<Signals::TaskCreatedSignal>([this] { Play(_createdClip); });
  _notEnoughResources =
      _signalBus.Subscribe<Signals::TaskCreationFailedNotEnoughResourcesSignal>([this] { Play(_failedClip); });
  _notEnoughWorkers =
      _signalBus.Subscribe<Signals::TaskCreationFailedNotEnoughWorkersSignal>([this] { Play(_failedClip); });
  _pathBlocked = _signalBus.Subscribe<Signals::TaskCreationFailedPathBlockedSignal>([this] { Play(_failedClip); });
  _notEnoughFreeWorkers =
      _signalBus.Subscribe<Signals::TaskCreationFailedNotEnoughFreeWorkersSignal>([this] { Play(_failedClip); });
}

// Clip loads still under way are not cancelled here; their callbacks rely on the lifetime token
// instead.
void TaskAudioHandler::Dispose() {
  _created.Unsubscribe();
  _notEnoughResources.Unsubscribe();
  _notEnoughWorkers.Unsubscribe();
  _pathBlocked.Unsubscribe();
  _notEnoughFreeWorkers.Unsubscribe();
}

void TaskAudioHandler::Play(const Clip& clip) {
  // Null until the load has delivered a clip; a signal before that stays silent and is not
  // replayed later.
  if (!clip) return;
  _audioManager.Play(clip, AudioManager::EPlayMode::Single, -1, false, AudioManager::EMixer::Sound, true);
}

}  // namespace Game::Managers::TaskManager
