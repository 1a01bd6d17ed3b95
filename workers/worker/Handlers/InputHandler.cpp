/*
 * Reacts to taps on one object by running an optional bonus callback and then asking the task
 * manager for a fast task. StartBonus and StopBonus only change the stored callback and its mark;
 * a later tap, or ApplyBonus, runs it. Construct has to come first, since it sets the
 * collaborators and subscribes to the input signal.
 */
#include "workers/worker/Handlers/InputHandler.h"

#include <utility>

#include "frame/GameManager/GamePauseManager.h"
#include "frame/Input/Signals/InputDownSignal.h"
#include "kernel/BonusManager/IHammerBonusProvider.h"
#include "kernel/GameManager/IGameManager.h"
#include "kernel/Interactable/IInteractableTarget.h"
#include "kernel/Tasks/ITaskTarget.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/di/SignalBus.h"
#include "workers/tasks/TaskManager.h"

namespace Game::Entities::Worker::Handlers {

using Managers::GameManager::GameState;
using Managers::InputManager::Signals::InputDownSignal;

void InputHandler::Construct(DI::Resolver& resolver) {
  Construct(resolver.Resolve<DI::SignalBus>(), resolver.Resolve<Managers::TaskManager::TaskManager>(),
            resolver.Resolve<Managers::GameManager::IGameManager>(),
            resolver.Resolve<Managers::GameManager::GamePauseManager>(),
            resolver.Resolve<Interactable::IInteractableTarget>(), resolver.Resolve<Managers::TaskManager::ITaskTarget>(),
            resolver.TryResolve<Managers::BonusManager::IHammerBonusProvider>());
}

void InputHandler::Construct(DI::SignalBus& signalBus, Managers::TaskManager::TaskManager& taskManager,
                             Managers::GameManager::IGameManager& gameManager,
                             Managers::GameManager::GamePauseManager& gamePauseManager,
                             Interactable::IInteractableTarget& interactableTarget,
                             Managers::TaskManager::ITaskTarget& taskTarget,
                             Managers::BonusManager::IHammerBonusProvider* hammerBonusProvider) {
  _signalBus = &signalBus;
  _taskManager = &taskManager;
  _gameManager = &gameManager;
  _gamePauseManager = &gamePauseManager;
  _interactableTarget = &interactableTarget;
  _taskTarget = &taskTarget;
  _hammerBonusProvider = hammerBonusProvider;
  // Subscribed last, when every pointer that OnInputDown reads has been set.
  _inputDown = _signalBus->Subscribe<InputDownSignal>([this](const InputDownSignal& signal) { OnInputDown(signal); });
}

// The subscribed lambda holds this component, so it must not outlive it.
void InputHandler::OnDestroyed() { _inputDown.Unsubscribe(); }

void InputHandler::StartBonus(std::function<void()> callback) {
  // A second start replaces the earlier callback; only the latest one is kept.
  _callback = std::move(callback);
  _isStartHammerBonus = true;
}

void InputHandler::StopBonus() {
  _callback = nullptr;
  _isStartHammerBonus = false;
}

void InputHandler::ApplyBonus() {
  // Neither the started mark nor the provider is asked here, unlike on a tap.
  if (_callback) _callback();
}

void InputHandler::OnInputDown(const InputDownSignal& signal) {
  const GameState state = _gameManager->GetCurrentState();
  if ((state != GameState::PreGameplay && state != GameState::Gameplay) || _gamePauseManager->IsPaused()) return;
  // The signal reaches every subscribed handler, so each one lets through only taps on its own
  // object.
  if (signal.Target.Get() != &GetGameObject()) return;
  // If one of these conditions fails, only the bonus is skipped; the tap can still order the task
  // below.
  if (_isStartHammerBonus && _hammerBonusProvider && _hammerBonusProvider->IsAvailableBonus() && _callback) {
    // A copy: the callback may stop the bonus and so drop itself.
    auto callback = _callback;
    callback();
  }
  // Asked after the callback, so a change the callback makes to the object already counts.
  if (_interactableTarget->IsInteractable()) _taskManager->TryPushFastTask(*_taskTarget);
}

}  // namespace Game::Entities::Worker::Handlers
