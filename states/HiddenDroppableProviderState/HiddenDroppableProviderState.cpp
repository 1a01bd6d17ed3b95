/*
 * Lets a worker be dropped on a spot that shares its fate with a select object found through the
 * path controller. ProvisionCustomPipeline queues the worker's steps, the first of which blocks
 * the select object and switches the spot's collider off; OnInteractionFinished undoes both and
 * moves the select object on. In between, the availability queries answer no because they ask the
 * select object whether it is blocked. The select object is looked up when the game leaves its
 * pre-gameplay state, and until then nothing blocks the spot.
 */
#include "states/HiddenDroppableProviderState/HiddenDroppableProviderState.h"

#include "kernel/GameManager/Signals/GameStateChangedSignal.h"
#include "kernel/Interactable/IPathController.h"
#include "kernel/Interactable/ISelectStateProvider.h"
#include "kernel/Interactable/IStateController.h"
#include "kernel/Settings/BalanceSettings.h"
#include "kernel/Tasks/ITaskTarget.h"
#include "kernel/Tasks/Task.h"
#include "kernel/Workers/IAIFacade.h"
#include "kernel/Workers/IAIViewController.h"
#include "objects/Select/SelectSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/di/SignalBus.h"
#include "platform/physics2d/Collider2D.h"
#include "states/BaseState/StateRefusal.h"
#include "workers/ai/AIController.h"
#include "workers/worker/WorkerFacade.h"

namespace Game::Entities::Interactable::States {

using Managers::GameManager::GameState;
using Managers::GameManager::Signals::GameStateChangedSignal;
using Managers::TaskManager::ETaskStatus;
using Workers::IAIFacade;

void HiddenDroppableProviderState::Construct(DI::Resolver& resolver) {
  DroppableBaseState::Construct(resolver);
  _steps.Resolve(resolver);
}

void HiddenDroppableProviderState::Enter() {
  DroppableBaseState::Enter();
  auto* bus = _services.SignalBus;
  // Subscribed at each Enter and released in Exit, so game state changes reach the spot only while
  // it is entered.
  if (bus && bus->IsDeclared<GameStateChangedSignal>())
    _gameStateChanged = bus->Subscribe<GameStateChangedSignal>(
        [this](const GameStateChangedSignal& signal) { OnGameStateChanged(signal); });
  // May be null: SetColliderEnabled then does nothing.
  _collider = Component::GetGameObject().Get<Physics2D::Collider2D>();
}

void HiddenDroppableProviderState::Exit() {
  DroppableBaseState::Exit();
  _gameStateChanged = {};
}

void HiddenDroppableProviderState::OnGameStateChanged(const GameStateChangedSignal& signal) {
  // Only the change out of PreGameplay starts the search; later changes keep the source already
  // found.
  if (signal.OldGameState != GameState::PreGameplay || !_services.PathController) return;
  _selectStateProvider = Interfaces::FindSelectSource(*_services.PathController);
  // A missing source is logged and nothing more: the spot then works as one that is never blocked.
  if (!_selectStateProvider)
    Component::GetGameObject().GetWorld().Log().ErrorF("HiddenDroppableProviderState: the object {}: {}",
                                                       FacadePath(*this), NoSourceMessage);
}

bool HiddenDroppableProviderState::IsSourceBlocked() const {
  return _selectStateProvider && _selectStateProvider->IsBlocked();
}

bool HiddenDroppableProviderState::IsInteractable() const { return BaseState::IsInteractable() && !IsSourceBlocked(); }
bool HiddenDroppableProviderState::IsAvailable() const { return BaseState::IsAvailable() && !IsSourceBlocked(); }
bool HiddenDroppableProviderState::IsShowingOutline() const {
  return BaseState::IsShowingOutline() && !IsSourceBlocked();
}
// Unlike the three queries above, this one does not ask the base class; the source alone decides.
bool HiddenDroppableProviderState::IsDroppableState() const { return !IsSourceBlocked(); }

void HiddenDroppableProviderState::SetColliderEnabled(bool enabled) {
  if (_collider) _collider->SetEnabled(enabled);
}

void HiddenDroppableProviderState::OnInteractionFinished(int multiplier) {
  // The source is unblocked before the base class finishes the work, so the queries no longer
  // answer no on its account, and it steps to its next state only after that.
  SetColliderEnabled(true);
  if (_selectStateProvider) _selectStateProvider->Unblocked();
  BaseState::OnInteractionFinished(multiplier);
  if (_selectStateProvider) _selectStateProvider->NextState();
}

void HiddenDroppableProviderState::ProvisionCustomPipeline(AI::AIController& queue, Managers::TaskManager::Task& task,
                                                           IAIFacade& aiFacade, float multiplier, bool) {
  // These tests come before the first push, so a task that cannot be served adds no steps to the
  // queue.
  auto* object = dynamic_cast<IInteractableTarget*>(task.GetTarget());
  if (!object || !BalanceSettings || !_steps.Ready(Component::GetGameObject().GetWorld().Log(), FacadePath(*this)))
    return;
  // The handle is captured by value in the steps below, which therefore do not hold on to the task
  // reference.
  const auto handle = _steps.Handle(task, aiFacade);
  // The spot is claimed before the flight: with its collider off and the source blocked, it takes
  // no second drop while the worker is on the way.
  _steps.Do(queue, [this, handle](IAIFacade& worker) {
    _workers.push_back(&worker);
    if (auto* dropped = dynamic_cast<Workers::WorkerFacade*>(&worker)) dropped->SetColliderEnabled(false);
    SetColliderEnabled(false);
    if (_selectStateProvider) _selectStateProvider->Blocked();
    _steps.SetStatus(handle, ETaskStatus::Preparing);
    ++_currentWorkerCount;
  });
  // Another kind of facade has no speed or tolerance to ask for here, so 1 and 0.2 stand in.
  auto* facade = dynamic_cast<Workers::WorkerFacade*>(&aiFacade);
  const float speed = facade ? facade->GetSpeed() : 1;
  const float epsilon = facade ? facade->GetEpsilon() : 0.2f;
  queue.PushTask(_steps.DragAndDrop->Create(aiFacade, GetWorkerSpawnPosition(), speed, multiplier, epsilon));
  _steps.Status(queue, handle, ETaskStatus::Running);
  queue.PushTask(_steps.Interact->Create(BalanceSettings->InteractionTime,
                                         static_cast<float>(BalanceSettings->InteractionType), *object, aiFacade, handle));
  // Counterpart of the first step: the worker added there is forgotten and the count goes back
  // down, once the interaction step is through.
  _steps.Do(queue, [this](IAIFacade& worker) {
    worker.GetViewController().SetVisibility(false);
    --_currentWorkerCount;
    Forget(worker);
  });
  _steps.Do(queue, [this, handle](IAIFacade& worker) {
    _steps.SetStatus(handle, ETaskStatus::Finished);
    worker.GetViewController().SetVisibility(false);
  });
  // A cast across to another interface of the same object. It gives null for a missing source as
  // well as for one that is no state controller, and the queue then ends without the wait.
  if (auto* source = dynamic_cast<IStateController*>(_selectStateProvider))
    queue.PushTask(_steps.WaitAviability->Create(*source));
}

}  // namespace Game::Entities::Interactable::States
