/*
 * Starts a drag when the player holds the pointer on this worker, and lets the pointer find the
 * worker only while droppable targets exist. Bind makes an empty object and fills it through
 * Construct; Initialize then subscribes and sets the collider for the first time. A new target or
 * the PreGameplay state repeats the collider check, while a hold passes the permission, target and
 * busy tests before it reaches the worker controller.
 */
#include "workers/worker/Handlers/WorkerInputHandler.h"

#include <memory>

#include "frame/GameManager/GamePauseManager.h"
#include "frame/Input/Signals/InputOverSignal.h"
#include "kernel/GameManager/IGameManager.h"
#include "kernel/GameManager/Signals/GameStateChangedSignal.h"
#include "kernel/WindowManager/IOpenedWindows.h"
#include "kernel/Workers/IWorkerFacade.h"
#include "platform/core/GameObject.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/physics2d/Collider2D.h"
#include "workers/InteractableManager/InteractableManager.h"
#include "workers/InteractableManager/Signals/DroppableTargetCreatedSignal.h"
#include "workers/worker/IWorkerComponents.h"
#include "workers/worker/Handlers/WorkerInputPermission.h"
#include "workers/worker/IWorkerController.h"

namespace Game::Entities::Worker::Handlers {

namespace {
using Managers::GameManager::GameState;
using Managers::GameManager::Signals::GameStateChangedSignal;
using Managers::InputManager::Signals::InputOverSignal;
using Signals::DroppableTargetCreatedSignal;
}  // namespace

void WorkerInputHandler::Bind(DI::Container& container) {
  container.BindInterfacesAndSelfTo<WorkerInputHandler, DI::IInitializable, DI::IDisposable>()
      .FromMethod([](DI::Resolver& r) {
        auto handler = std::make_unique<WorkerInputHandler>();
        handler->Construct(r.Resolve<Managers::GameManager::IGameManager>(),
                           r.Resolve<Managers::GameManager::GamePauseManager>(),
                           r.Resolve<Managers::InteractableManager::InteractableManager>(), r.Resolve<DI::SignalBus>(),
                           WorkerParts::Resolve(r, "WorkerInputHandler"), r.TryResolve<UI::Windows::IOpenedWindows>());
        return handler;
      })
      .AsSingle()
      .NonLazy();
}

// Has to run before the other methods are of use, since the pointers are null and _workerFacade is
// empty until then. Only windowManager may be null.
void WorkerInputHandler::Construct(Managers::GameManager::IGameManager& gameManager,
                                   Managers::GameManager::GamePauseManager& gamePauseManager,
                                   Managers::InteractableManager::InteractableManager& interactableManager,
                                   DI::SignalBus& signalBus, WorkerParts workerFacade,
                                   UI::Windows::IOpenedWindows* windowManager) {
  _gameManager = &gameManager;
  _gamePauseManager = &gamePauseManager;
  _interactableManager = &interactableManager;
  _signalBus = &signalBus;
  // WorkerParts is made of references, so it can be neither default constructed nor assigned: the
  // optional stays empty until the parts are known and then builds them in place.
  _workerFacade.emplace(workerFacade);
  _windowManager = windowManager;
}

void WorkerInputHandler::Initialize() {
  // No bus means that Construct has not run. Leaving here also keeps CheckDroppableTargets from
  // following the null pointers.
  if (!_signalBus) return;
  _inputOver = _signalBus->Subscribe<InputOverSignal>([this](const InputOverSignal& s) { OnInputOver(s); });
  _gameStateChanged = _signalBus->Subscribe<GameStateChangedSignal>([this](const GameStateChangedSignal& s) {
    if (s.NewGameState == GameState::PreGameplay) CheckDroppableTargets();
  });
  _droppableTargetCreated = _signalBus->Subscribe<DroppableTargetCreatedSignal>([this] { CheckDroppableTargets(); });
  // Targets may have been created before the subscriptions above, and their signals do not come
  // again, so the present state is read once here.
  CheckDroppableTargets();
}

void WorkerInputHandler::Dispose() {
  _inputOver.Unsubscribe();
  _gameStateChanged.Unsubscribe();
  _droppableTargetCreated.Unsubscribe();
}

void WorkerInputHandler::CheckDroppableTargets() {
  // Also for its later ways out of its house, which would otherwise turn the collider on.
  const bool pickable = _interactableManager->IsDroppableTargets();
  _workerFacade->Components.SetColliderAllowed(pickable);
  // A worker may have no collider at the moment; the permission stored above is kept in either
  // case.
  if (Physics2D::Collider2D* collider = _workerFacade->Components.GetCollider()) collider->SetEnabled(pickable);
}

bool WorkerInputHandler::IsInputAllowed() const {
  return IsWorkerInputAllowed(*_gameManager, *_gamePauseManager, _windowManager);
}

// The handler of each worker hears every hold, so the target is compared by address: a hold on
// another object ends there. A busy worker is not picked up either.
void WorkerInputHandler::OnInputOver(const InputOverSignal& signal) {
  if (!IsInputAllowed()) return;
  Workers::IWorkerFacade& worker = _workerFacade->Components.GetWorkerFacade();
  if (signal.Target.Get() != &worker.GetSceneObject()) return;
  if (Enums::EWorkerStateExtention::IsBusy(worker.GetWorkerState())) return;
  // The place where the worker stands as the hold begins is kept and handed to the drag.
  _lastPosition = worker.GetSceneObject().Position();
  _workerFacade->Components.GetWorkerController().DragAndDrop(_lastPosition);
}

}  // namespace Game::Entities::Worker::Handlers
