/*
 * Decides what a tap on one object does. Construct stores the collaborators and then subscribes to
 * the input signals; OnInputDown filters out taps on other objects and taps at the wrong time,
 * then tries the hammer, the special states and finally an ordinary task, stopping at the first
 * that claims the tap. The hammer branch is switched by StartBonus and StopBonus, which the bonus
 * handler calls. The drag flag, kept by the two worker signals, lets a tap end a drag still in
 * progress.
 */
#include "objects/InputHandler/InputHandler.h"

#include "frame/GameManager/GamePauseManager.h"
#include "frame/Input/IInputManager.h"
#include "frame/Input/Signals/InputDownSignal.h"
#include "frame/Input/Signals/InputOverSignal.h"
#include "frame/Input/Signals/WorkerDragedSignal.h"
#include "frame/Input/Signals/WorkerDropedSignal.h"
#include "kernel/BonusManager/IHammerBonusProvider.h"
#include "kernel/GameManager/GameState.h"
#include "kernel/GameManager/IGameManager.h"
#include "kernel/Interactable/IDroppableTarget.h"
#include "kernel/Interactable/IInteractableTarget.h"
#include "kernel/Interactable/IManyInteractState.h"
#include "kernel/Interactable/ISwitchRestoreableState.h"
#include "kernel/Interactable/ITapable.h"
#include "kernel/Interactable/IState.h"
#include "kernel/Interactable/IStateController.h"
#include "kernel/Tasks/ITaskTarget.h"
#include "kernel/WindowManager/IOpenedWindows.h"
#include "objects/InputHandler/IIgnoreBonusProvider.h"
#include "objects/InputHandler/ITapableState.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/di/SignalBus.h"
#include "workers/tasks/TaskManager.h"

namespace Game::Entities::Interactable {

using Managers::GameManager::GameState;
namespace InputSignals = Managers::InputManager::Signals;

// Collaborators fetched with TryResolve may be null, and the code below tests them before use;
// those fetched with Resolve are required.
void InputHandler::Construct(DI::Resolver& resolver) {
  Construct(resolver.Resolve<DI::SignalBus>(), resolver.TryResolve<Managers::TaskManager::TaskManager>(),
            resolver.Resolve<IStateController>(), resolver.Resolve<Managers::TaskManager::ITaskTarget>(),
            resolver.Resolve<IInteractableTarget>(), resolver.Resolve<Managers::BonusManager::IHammerBonusProvider>(),
            resolver.TryResolve<Managers::GameManager::IGameManager>(),
            resolver.TryResolve<Managers::GameManager::GamePauseManager>(), resolver.TryResolve<IDroppableTarget>(),
            // Only the derived handlers read the pointer, and they take it themselves: asking here
            // would build the input manager inside the build of the objects that its camera makes.
            nullptr, resolver.TryResolve<UI::Windows::IOpenedWindows>());
}

void InputHandler::Construct(DI::SignalBus& signalBus, Managers::TaskManager::TaskManager* taskManager,
                             IStateController& stateController, Managers::TaskManager::ITaskTarget& taskTarget,
                             IInteractableTarget& interactableTarget,
                             Managers::BonusManager::IHammerBonusProvider& hammerBonusProvider,
                             Managers::GameManager::IGameManager* gameManager,
                             Managers::GameManager::GamePauseManager* gamePauseManager,
                             IDroppableTarget* droppableTarget, Managers::InputManager::IInputManager* inputManager,
                             UI::Windows::IOpenedWindows* windowManager) {
  _signalBus = &signalBus;
  _taskManager = taskManager;
  _stateController = &stateController;
  _taskTarget = &taskTarget;
  _interactableTarget = &interactableTarget;
  _hammerBonusProvider = &hammerBonusProvider;
  _gameManager = gameManager;
  _gamePauseManager = gamePauseManager;
  _droppableTarget = droppableTarget;
  _inputManager = inputManager;
  _windowManager = windowManager;
  // Subscribing comes last because the handlers read the pointers stored above, and OnInputDown
  // dereferences several of them without a check.
  Initialize();
}

// Signals the bus does not declare are skipped one by one, so a missing one does not affect the
// others.
void InputHandler::Initialize() {
  if (!_signalBus) return;
  auto& bus = *_signalBus;
  // Each handler goes to this object's override.
  if (bus.IsDeclared<InputSignals::InputDownSignal>())
    _inputDown = bus.Subscribe<InputSignals::InputDownSignal>(
        [this](const InputSignals::InputDownSignal& signal) { OnInputDown(signal); });
  if (bus.IsDeclared<InputSignals::InputOverSignal>())
    _inputOver = bus.Subscribe<InputSignals::InputOverSignal>(
        [this](const InputSignals::InputOverSignal& signal) { OnInputOver(signal); });
  if (bus.IsDeclared<InputSignals::WorkerDragedSignal>())
    _workerDraged = bus.Subscribe<InputSignals::WorkerDragedSignal>(
        [this](const InputSignals::WorkerDragedSignal& signal) { OnWorkerDraged(signal); });
  if (bus.IsDeclared<InputSignals::WorkerDropedSignal>())
    _workerDroped = bus.Subscribe<InputSignals::WorkerDropedSignal>(
        [this](const InputSignals::WorkerDropedSignal& signal) { OnWorkerDroped(signal); });
}

void InputHandler::OnDestroyed() {
  _inputDown.Unsubscribe();
  _inputOver.Unsubscribe();
  _workerDraged.Unsubscribe();
  _workerDroped.Unsubscribe();
}

// The callback stays in place until StopBonus. A tap on this object during the swing therefore
// still enters the hammer branch and does not order work.
void InputHandler::StartBonus(std::function<void()> callback) {
  _callback = std::move(callback);
  _isStartHammerBonus = true;
}

void InputHandler::StopBonus() {
  _callback = nullptr;
  _isStartHammerBonus = false;
}

void InputHandler::ApplyBonus() {
  if (_callback) _callback();
}

// Set for a drag of any worker, not only one meant for this object.
void InputHandler::OnWorkerDraged(const InputSignals::WorkerDragedSignal&) { _isDraged = true; }

void InputHandler::OnWorkerDroped(const InputSignals::WorkerDropedSignal&) { _isDraged = false; }

void InputHandler::OnInputOver(const InputSignals::InputOverSignal&) {}

// Input counts only in PreGameplay and Gameplay. A pause blocks it unless the hammer is armed
// here: in a paused Gameplay the result is true with the hammer on and false with it off. Without
// a game manager it is false.
bool InputHandler::CheckAbilityInput() const {
  if (!_gameManager) return false;
  const GameState state = _gameManager->GetCurrentState();
  if (state != GameState::PreGameplay && state != GameState::Gameplay) return false;
  const bool paused = _gamePauseManager && _gamePauseManager->IsPaused();
  return !paused || _isStartHammerBonus;
}

// A tap belongs to this object if it hits the object itself or the game object of its current
// state, which may be a different one.
bool InputHandler::CheckSceneObject(const Engine::GameObject* go) const {
  if (!go) return false;
  if (go == &GetGameObject()) return true;
  IState* current = _stateController ? _stateController->GetCurrentState() : nullptr;
  return current && go == current->GetGameObject();
}

bool InputHandler::IsTutorialWindowShowing() const {
  return _windowManager && _windowManager->IsTutorialWindowShowing();
}

void InputHandler::OnInputDown(const InputSignals::InputDownSignal& signal) {
  // Every object hears every tap: the cheap test of whose tap it is comes first, so the windows are
  // asked only about a tap on this object.
  if (!CheckSceneObject(signal.Target.Get())) return;
  // A visible tutorial window lets the tap through even when the game state or a pause would block
  // it.
  if (!CheckAbilityInput() && !IsTutorialWindowShowing()) return;

  // Ends the drag for every listener on the bus, including this object's own drag flag, before the
  // tap is handled.
  if (_isDraged) _signalBus->FireIfDeclared(InputSignals::WorkerDropedSignal{});

  if (_isStartHammerBonus) {
    // A controller that decides for itself replaces the availability test altogether: if it does
    // not ignore the hammer, the bonus is applied without asking the provider. A refused tap is
    // used up and orders no work.
    if (auto* ignore = dynamic_cast<Interfaces::IIgnoreBonusProvider*>(_stateController)) {
      if (ignore->IsIgnoreHammerBonus()) return;
    } else if (!_hammerBonusProvider->IsAvailableBonus()) {
      return;
    }
    ApplyBonus();
    return;
  }

  // Each test asks the controller for its current state again: the step before may have changed it.
  if (dynamic_cast<Interfaces::ISwitchRestoreableState*>(_stateController->GetCurrentState())) {
    // The task manager is asked only whether a task would be possible; none is pushed, and the
    // state takes the tap itself. If the answer is no, the tap is still used up.
    if (_taskManager && _taskManager->CheckAbilityCreateTask(*_taskTarget))
      if (auto* tapable = dynamic_cast<Interfaces::ITapable*>(_stateController->GetCurrentState())) tapable->Tap();
    return;
  }

  if (dynamic_cast<Interfaces::ITapableState*>(_stateController->GetCurrentState())) {
    // Finishes the interaction directly, without going through the task manager.
    _interactableTarget->OnInteractionFinished(1);
    return;
  }

  // Only a bar already started takes the tap. One not yet started falls through to the task code
  // below, like an ordinary state.
  if (auto* bar = dynamic_cast<IManyInteractState*>(_stateController->GetCurrentState()); bar && bar->IsStarted()) {
    bar->Tap();
    return;
  }

  if (!_taskManager || !_interactableTarget->IsInteractable()) return;
  // A tap works as a toggle: with no task for this target yet it pushes one, otherwise it tries to
  // cancel the existing one.
  if (_taskManager->CheckTaskNotDuplicated(*_taskTarget))
    _taskManager->TryPushTask(*_taskTarget, false);
  else
    _taskManager->TryCancelTask(*_taskTarget, true);
}

}  // namespace Game::Entities::Interactable
