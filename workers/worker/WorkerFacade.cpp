/*
 * Passes what the game asks of one worker on to the parts of that worker's own scope: orders go to
 * the controller, walking to the movement controller, state to the model. Construct has to take
 * those parts first, because the forwarding calls use the pointers unchecked. What the facade
 * keeps itself is the home building, the moving sound and the permission to be clicked.
 * Registering, entering and leaving a building write the state into the model, and entering and
 * leaving also switch view and collider to match it.
 */
#include "workers/worker/WorkerFacade.h"

#include "frame/Audio/AudioManager.h"
#include "frame/Audio/IAudioLoader.h"
#include "kernel/Tasks/Task.h"
#include "kernel/UIHint/IUIHint.h"
#include "kernel/Workers/IAIViewController.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/di/Resolver.h"
#include "platform/physics2d/Collider2D.h"
#include "rules/BuildingManager/Interfaces/IWorkerProviderBuilding.h"
#include "kernel/Workers/IAIAnimationController.h"
#include "workers/worker/IWorkerController.h"
#include "workers/worker/Handlers/WorkerPlayingHandler.h"
#include "workers/worker/IWorkerView.h"
#include "workers/worker/WorkerBindings.h"
#include "workers/worker/WorkerModel.h"
#include "workers/worker/WorkerMovementController.h"

namespace Game::Entities::Workers {

using Managers::AudioManager::AudioManager;

namespace {

// How high above the worker's feet its hint bubble stands.
constexpr float HintHeight = 1.8f;

}  // namespace

void WorkerFacade::Load(WorkerFacade& facade, const Engine::FieldReader& fields) {
  facade.WorkerType = fields.Enum("WorkerType", facade.WorkerType, WorkerBindings::WorkerTypeNames());
  if (fields.Has("WorkerIconStack")) {
    const Engine::FieldReader icons = fields.Nested("WorkerIconStack");
    facade.WorkerIconStack.Enable = icons.String("Enable");
    facade.WorkerIconStack.Disable = icons.String("Disable");
  }
}

void WorkerFacade::Construct(DI::Resolver& resolver) {
  // A template its installer refused is on its way out: nothing to take.
  if (GetGameObject().IsDestroyRequested()) return;
  _audioManager = resolver.TryResolve<AudioManager>();
  // The settings are copied, so the facade does not depend on the resolved record afterwards;
  // without a record the defaults stay.
  if (auto* settings = resolver.TryResolve<Settings::WorkerAudioSettings>()) _audioSettings = *settings;
  _collider2D = resolver.TryResolve<Physics2D::Collider2D>();
  _workerPlayingHandler = resolver.TryResolve<Worker::Handlers::WorkerPlayingHandler>();
  _workerModel = resolver.TryResolve<WorkerModel>();
  _workerView = resolver.TryResolve<IWorkerView>();
  _viewController = resolver.TryResolve<IAIViewController>();
  _workerController = resolver.TryResolve<IWorkerController>();
  _movementController = resolver.TryResolve<WorkerMovementController>();
  _animationController = resolver.TryResolve<IAIAnimationController>();
  // The playing handler is optional: a worker without one is never blocked.
  _composed = _audioManager && _workerModel && _workerView && _viewController && _workerController &&
              _movementController && _animationController;
  // The clip is loaded in the background and may arrive after the worker is gone, so the callback
  // checks the lifetime token before it touches the facade. Until it arrives, _movingClip is
  // empty.
  if (!_audioSettings.Moving.empty())
    if (auto* loader = resolver.TryResolve<Managers::AudioManager::IAudioLoader>())
      loader->LoadAudioClipAsync(_audioSettings.Moving,
                                 [this, alive = _lifetime.Token()](std::shared_ptr<const ::Audio::AudioClip> clip) {
                                   if (alive.IsAlive()) _movingClip = std::move(clip);
                                 });
}

Enums::EWorkerState WorkerFacade::GetWorkerState() const { return _workerModel->GetWorkerState(); }

void WorkerFacade::RunTask(TaskPtr task) { _workerController->RunTask(std::move(task)); }

void WorkerFacade::StartExitSequence(Engine::GameObject* exitTarget) { _workerController->StartExitSequence(exitTarget); }

void WorkerFacade::GoToSpawnPoint(Engine::Vec3 point) { _workerController->GoToSpawnPoint(point); }

void WorkerFacade::CancelTask() {
  // The order matters: cancelling drops the queue, so the walk home has to be queued after it or
  // it would be dropped too.
  _workerController->CancelTask(true);
  _workerController->GoHomeTask(1);
}

WorkerFacade::TaskPtr WorkerFacade::GetCurrentTask() const { return _workerModel->GetCurrentTask(); }

float WorkerFacade::GetLastTimeCurrentTask() const { return _workerController->GetLastTimeCurrentTask(); }

float WorkerFacade::GetSpeed() const { return _movementController->GetSpeed(); }

float WorkerFacade::GetEpsilon() const { return _movementController->GetEpsilon(); }

bool WorkerFacade::IsWorkerBlocked() const {
  return _workerPlayingHandler && _workerPlayingHandler->IsBlockedOrWillBlocked();
}

void WorkerFacade::BuildingRegister(Managers::BuildingManager::Interfaces::IWorkerProviderBuilding& building) {
  // Kept as a plain pointer without ownership; a later registration replaces it. Visibility and
  // collider are left as they are.
  _workerProviderBuilding = &building;
  _workerModel->SetWorkerState(EWorkerState::Waiting);
  if (WorkerType == EWorkerType::MainHeroZarozido) WorkerType = EWorkerType::MainHero;
}

void WorkerFacade::WorkerEnter() {
  _workerModel->SetWorkerState(EWorkerState::InBuilding);
  _workerView->SetVisibility(false);
  SetColliderEnabled(false);
}

void WorkerFacade::WorkerExit() {
  // The building is told while the model still holds the old state and the view is still hidden,
  // so whatever it reads from the worker here is from before the exit. A worker without a home
  // skips this and still comes out.
  if (_workerProviderBuilding) _workerProviderBuilding->WorkerExit(*this);
  _workerModel->SetWorkerState(EWorkerState::Free);
  _workerView->SetVisibility(true);
  SetColliderEnabled(true);
}

void WorkerFacade::Scary() { _workerController->Scary(); }

float WorkerFacade::GetInteractMultiplier() const { return _workerController->GetTotalMultiplier(); }

// The totem factors are separate: this one reaches only the walking, the next only the work, while
// SetSpeedMultiplier gives one factor to both.
void WorkerFacade::SetMovementTotemMultiplier(float multiplier) { _movementController->SetTotemMultiplier(multiplier); }

void WorkerFacade::SetWorkTotemMultiplier(float multiplier) { _workerController->SetTotemMultiplier(multiplier); }

void WorkerFacade::SetSpeedMultiplier(float multiplier) {
  _movementController->SetSpeedMultiplier(multiplier);
  _workerController->SetSpeedMultiplier(multiplier);
}

IAIMovementController& WorkerFacade::GetMovementController() { return *_movementController; }

void WorkerFacade::PlayMoveAudio() {
  if (!_audioManager) return;
  // Stopped before the reference is overwritten; otherwise the old loop would play on with nothing
  // left here to stop it by.
  _audioManager->Stop(_currentPlayableAudio);
  _currentPlayableAudio = _audioManager->Play(_movingClip, AudioManager::EPlayMode::Loop, -1, false,
                                              AudioManager::EMixer::Sound, true);
}

void WorkerFacade::StopMoveAudio() {
  if (!_currentPlayableAudio) return;
  if (_audioManager) _audioManager->Stop(_currentPlayableAudio);
  // An emptied reference makes a second call return at once, so Dispose can call this whether or
  // not the worker was moving.
  _currentPlayableAudio.Reset();
}

void WorkerFacade::OnHintShown(UI::IUIHint& hint) { hint.SetType(UI::UIHintType::ErrorNoPath); }

Engine::Vec3 WorkerFacade::GetHintPosition(UI::EHintPositionType) const {
  // The requested position type makes no difference. A worker at (3, 2, 0) gets its hint at (3,
  // 3.8, 0).
  return GetGameObject().Position() + Engine::Vec3{0, HintHeight, 0};
}

Interactable::Interfaces::Bounds WorkerFacade::GetBounds() const {
  const Engine::Vec3 position = GetGameObject().Position();
  if (!_collider2D) return {position, {1, 1, 1}};
  const Engine::Rect box = _collider2D->WorldBounds();
  // The rectangle is given by its corner, the bounds by their centre: x 2, y 1, width 1, height 2
  // becomes centre (2.5, 2) and size (1, 2, 0). The depth comes from the object, as a flat box has
  // none.
  return {{box.x + box.width / 2, box.y + box.height / 2, position.z}, {box.width, box.height, 0}};
}

void WorkerFacade::Dispose() {
  StopMoveAudio();
  // Destruction is requested once only: when the object is already on its way out, just the sound
  // is stopped.
  if (!GetGameObject().IsDestroyRequested()) GetGameObject().GetWorld().Destroy(GetGameObject());
}

void WorkerFacade::SetColliderEnabled(bool enabled) {
  // Switching off works regardless of the permission, switching on needs it. SetColliderAllowed
  // only stores its flag, so a change shows at the next call of this method.
  if (_collider2D) _collider2D->SetEnabled(enabled && _isColliderAllowed);
}

}  // namespace Game::Entities::Workers
