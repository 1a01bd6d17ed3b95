/*
 * Turns a press on the cloud into a task for an object picked beforehand. CheckDroppableTargets
 * makes the pick at the start, on entering PreGameplay and when a droppable target is created; a
 * press only reads it through GetTaskTarget, which filters out an object destroyed since.
 * Construct has to come before Initialize, which makes the subscriptions, and Dispose ends them.
 */
#include "workers/kinds/Cloud/CloudInputHandler.h"

#include <limits>
#include <memory>

#include "frame/GameManager/GamePauseManager.h"
#include "frame/Input/Signals/InputPreDownSignal.h"
#include "frame/Input/Signals/WorkerDropedSignal.h"
#include "kernel/GameManager/IGameManager.h"
#include "kernel/GameManager/Signals/GameStateChangedSignal.h"
#include "kernel/Interactable/IInteractableManager.h"
#include "kernel/Interactable/IInteractableTarget.h"
#include "kernel/Tasks/ITaskTarget.h"
#include "kernel/WindowManager/IOpenedWindows.h"
#include "kernel/Workers/IAIAnimationController.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/physics2d/Collider2D.h"
#include "workers/InteractableManager/InteractableManager.h"
#include "workers/InteractableManager/Signals/DroppableTargetCreatedSignal.h"
#include "workers/tasks/TaskManager.h"
#include "workers/worker/Handlers/WorkerInputPermission.h"
#include "workers/worker/WorkerFacade.h"

namespace Game::Entities::Worker::Handlers {

namespace {
using Managers::GameManager::GameState;
using Managers::GameManager::Signals::GameStateChangedSignal;
using Managers::InputManager::Signals::InputPreDownSignal;
using Managers::InputManager::Signals::WorkerDropedSignal;
using Managers::TaskManager::ITaskTarget;
using Signals::DroppableTargetCreatedSignal;
}  // namespace

void CloudInputHandler::Bind(DI::Container& container) {
  container.BindInterfacesAndSelfTo<CloudInputHandler, DI::IInitializable, DI::IDisposable>()
      .FromMethod([](DI::Resolver& r) {
        // The handler is made empty and filled by Construct before the container gets it, so
        // Initialize finds its pointers set.
        auto handler = std::make_unique<CloudInputHandler>();
        handler->Construct(r.Resolve<Managers::GameManager::IGameManager>(),
                           r.Resolve<Managers::GameManager::GamePauseManager>(), r.Resolve<DI::SignalBus>(),
                           r.Resolve<Workers::WorkerFacade>(),
                           r.Resolve<Managers::InteractableManager::InteractableManager>(),
                           r.TryResolve<UI::Windows::IOpenedWindows>(), r.Resolve<Managers::TaskManager::TaskManager>());
        return handler;
      })
      .AsSingle()
      .NonLazy();
}

void CloudInputHandler::Construct(Managers::GameManager::IGameManager& gameManager,
                                  Managers::GameManager::GamePauseManager& gamePauseManager, DI::SignalBus& signalBus,
                                  Workers::WorkerFacade& workerFacade,
                                  Managers::InteractableManager::InteractableManager& interactableManager,
                                  UI::Windows::IOpenedWindows* windowManager,
                                  Managers::TaskManager::TaskManager& taskManager) {
  // Only addresses are kept: the handler owns none of these objects, and they have to outlive it.
  // The window list is the one that may be null.
  _gameManager = &gameManager;
  _gamePauseManager = &gamePauseManager;
  _signalBus = &signalBus;
  _workerFacade = &workerFacade;
  _interactableManager = &interactableManager;
  _windowManager = windowManager;
  _taskManager = &taskManager;
}

void CloudInputHandler::Initialize() {
  // Without a call to Construct there is no bus, and the handler stays idle instead of failing.
  if (!_signalBus) return;
  _inputPreDown =
      _signalBus->Subscribe<InputPreDownSignal>([this](const InputPreDownSignal& s) { OnInputPreDown(s); });
  _gameStateChanged = _signalBus->Subscribe<GameStateChangedSignal>([this](const GameStateChangedSignal& s) {
    // Other changes of the game state leave the collider and the pick as they are.
    if (s.NewGameState == GameState::PreGameplay) CheckDroppableTargets();
  });
  _droppableTargetCreated = _signalBus->Subscribe<DroppableTargetCreatedSignal>([this] { CheckDroppableTargets(); });
  _workerDroped = _signalBus->Subscribe<WorkerDropedSignal>([this] { OnWorkerDroped(); });
  // Targets created before the subscriptions were made will send no signal to this handler, so the
  // first check is made directly.
  CheckDroppableTargets();
}

void CloudInputHandler::Dispose() {
  // The callbacks capture this, so they have to be cut off before the handler goes away.
  _inputPreDown.Unsubscribe();
  _gameStateChanged.Unsubscribe();
  _droppableTargetCreated.Unsubscribe();
  _workerDroped.Unsubscribe();
}

ITaskTarget* CloudInputHandler::GetTaskTarget() const {
  Engine::Component* component = _taskTargetComponent.Get();
  // An object whose destruction has been requested counts as gone, even while its handle still
  // gives a component.
  if (!component || component->GetGameObject().IsDestroyRequested()) return nullptr;
  return _taskTarget;
}

void CloudInputHandler::CheckDroppableTargets() {
  // Also for its later ways out of the geyser, which would otherwise turn it on.
  const bool pressable = _interactableManager->IsDroppableTargets();
  _workerFacade->SetColliderAllowed(pressable);
  if (Physics2D::Collider2D* collider = _workerFacade->GetCollider()) collider->SetEnabled(pressable);
  // The nearest object of the cloud's type; of equal distances the first registered.
  const Engine::Vec2 at = _workerFacade->GetGameObject().Position().XY();
  // Starting from the largest float lets the first match win. With distances 5, 3 and 3 in the
  // order of the walk, best becomes 5, then 3, and the last one is passed over because it is not
  // smaller.
  float best = std::numeric_limits<float>::max();
  ITaskTarget* nearest = nullptr;
  Engine::Component* nearestComponent = nullptr;
  // The walk is a named local so that it lives as long as the loop that reads its targets.
  const Managers::InteractableManager::InteractableTargetsWalk walk(*_interactableManager);
  for (Interactable::IInteractableTarget* target : walk.Targets()) {
    auto* taskTarget = dynamic_cast<ITaskTarget*>(target);
    auto* component = dynamic_cast<Engine::Component*>(target);
    // A candidate has to be both things at once: a task target, to be given to the task manager,
    // and a component, so that its destruction can be noticed later.
    if (!taskTarget || !component || taskTarget->GetWorkerType() != _workerFacade->WorkerType) continue;
    // Measured in the plane: the depth of either object does not count.
    const float distance = (taskTarget->GetSceneObject().Position().XY() - at).Length();
    if (distance < best) {
      best = distance;
      nearest = taskTarget;
      nearestComponent = component;
    }
  }
  // When nothing matches, the earlier pick stays. GetTaskTarget still answers null for it once its
  // object is gone.
  if (!nearest) return;
  // The two fields name the same object and must change together, since the handle tells whether
  // the raw pointer may still be used.
  _taskTarget = nearest;
  _taskTargetComponent = nearestComponent;
}

bool CloudInputHandler::IsInputAllowed() const {
  return IsWorkerInputAllowed(*_gameManager, *_gamePauseManager, _windowManager);
}

void CloudInputHandler::OnInputPreDown(const InputPreDownSignal& signal) {
  // Each test below drops the press without a word: input not allowed, another object pressed, the
  // cloud busy, or no target that can be worked now.
  if (!IsInputAllowed()) return;
  if (signal.Target.Get() != &_workerFacade->GetGameObject()) return;
  if (Enums::EWorkerStateExtention::IsBusy(_workerFacade->GetWorkerState())) return;
  ITaskTarget* target = GetTaskTarget();
  // A dynamic_cast of null gives null, so the next test covers a missing target as well as one
  // that is not interactable.
  auto* interactable = dynamic_cast<Interactable::IInteractableTarget*>(target);
  if (!interactable || !interactable->IsInteractable()) return;
  _taskManager->TryPushTask(*target, true);
}

void CloudInputHandler::OnWorkerDroped() {
  // CloudAnimationController answers Staying by clearing the working flag and stopping the pulse;
  // if the cloud is already in that state, nothing happens.
  _workerFacade->GetAnimationController().SetState(Workers::EAIAnimationState::Staying);
}

}  // namespace Game::Entities::Worker::Handlers
