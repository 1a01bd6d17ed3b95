/*
 * Shows a hint bubble for the object under the input and takes it away when it no longer applies.
 * OnInputOver decides whether an object gets a bubble and remembers both bubble and object, one
 * pair at a time. The other signals either end it, which removes the bubble, or only forget it,
 * which leaves the bubble to others. Signals about tasks and destroyed objects count only when
 * they concern the remembered object, while an input-out signal ends the bubble whatever it was
 * over.
 */
#include "hud/UIHint/InputOverHintHandler.h"

#include "frame/GameManager/GamePauseManager.h"
#include "frame/Input/Signals/InputOutSignal.h"
#include "frame/Input/Signals/InputOverSignal.h"
#include "kernel/GameManager/IGameManager.h"
#include "kernel/Interactable/IInteractableTarget.h"
#include "kernel/Interactable/Signals/InteractableDestroyedSignal.h"
#include "kernel/Tasks/ITaskTarget.h"
#include "kernel/Tasks/Signals/TaskCreatedSignal.h"
#include "kernel/Tasks/Signals/TaskCreationFailedNotEnoughFreeWorkersSignal.h"
#include "kernel/Tasks/Signals/TaskCreationFailedNotEnoughResourcesSignal.h"
#include "kernel/Tasks/Signals/TaskCreationFailedNotEnoughWorkersSignal.h"
#include "kernel/Tasks/Signals/TaskCreationFailedPathBlockedSignal.h"
#include "kernel/Tasks/Signals/TaskStatusChangedSignal.h"
#include "kernel/Tasks/Task.h"
#include "kernel/UIHint/IHintProvider.h"
#include "kernel/UIHint/IUIHint.h"
#include "kernel/Workers/IWorker.h"
#include "platform/core/GameObject.h"
#include "platform/di/SignalBus.h"
#include "workers/tasks/TaskManager.h"

namespace Game::UI {

namespace InputSignals = Managers::InputManager::Signals;
namespace TaskSignals = Managers::TaskManager::Signals;
using Managers::TaskManager::ITaskTarget;

namespace {
// A null target gives a null object, which IsRemembered treats as no match.
const Engine::GameObject* SceneObjectOf(ITaskTarget* target) { return target ? &target->GetSceneObject() : nullptr; }
}  // namespace

void InputOverHintHandler::Initialize() {
  // The objects the signals name are asked for their scene object only while a bubble is remembered.
  auto& bus = _signalBus;
  _subscriptions.push_back(bus.Subscribe<InputSignals::InputOverSignal>(
      [this](const InputSignals::InputOverSignal& s) { OnInputOver(s.Target.Get()); }));
  _subscriptions.push_back(bus.Subscribe<InputSignals::InputOutSignal>([this] { End(); }));
  _subscriptions.push_back(bus.Subscribe<Entities::Interactable::Signals::InteractableDestroyedSignal>(
      [this](const Entities::Interactable::Signals::InteractableDestroyedSignal& s) {
        if (_currentObjectAddress && s.InteractableTarget && IsRemembered(&s.InteractableTarget->GetSceneObject())) End();
      }));
  _subscriptions.push_back(bus.Subscribe<TaskSignals::TaskStatusChangedSignal>([this](const TaskSignals::TaskStatusChangedSignal& s) {
    // Other status changes leave the bubble alone; only a finished task on the remembered object
    // ends it.
    if (_currentObjectAddress && s.Task && s.ETaskStatus == Managers::TaskManager::ETaskStatus::Finished &&
        IsRemembered(SceneObjectOf(s.Task->GetTarget())))
      End();
  }));
  _subscriptions.push_back(bus.Subscribe<TaskSignals::TaskCreatedSignal>([this](const TaskSignals::TaskCreatedSignal& s) {
    // Once the object has a task the bubble is out of date. OnInputOver follows the same rule and
    // shows none for a target that already has one.
    if (_currentObjectAddress && s.Task && IsRemembered(SceneObjectOf(s.Task->GetTarget()))) End();
  }));
  // A refusal for the object replaces the bubble through the refusal handler: only forget it here.
  auto forgetFor = [this](ITaskTarget* target) {
    if (_currentObjectAddress && IsRemembered(SceneObjectOf(target))) Forget();
  };
  // Each of the four subscriptions keeps its own copy of forgetFor, so the handlers do not depend
  // on a local of Initialize. They differ only in the signal type that carries the target.
  _subscriptions.push_back(bus.Subscribe<TaskSignals::TaskCreationFailedNotEnoughResourcesSignal>(
      [forgetFor](const TaskSignals::TaskCreationFailedNotEnoughResourcesSignal& s) { forgetFor(s.TaskTarget); }));
  _subscriptions.push_back(bus.Subscribe<TaskSignals::TaskCreationFailedNotEnoughFreeWorkersSignal>(
      [forgetFor](const TaskSignals::TaskCreationFailedNotEnoughFreeWorkersSignal& s) { forgetFor(s.TaskTarget); }));
  _subscriptions.push_back(bus.Subscribe<TaskSignals::TaskCreationFailedNotEnoughWorkersSignal>(
      [forgetFor](const TaskSignals::TaskCreationFailedNotEnoughWorkersSignal& s) { forgetFor(s.TaskTarget); }));
  _subscriptions.push_back(bus.Subscribe<TaskSignals::TaskCreationFailedPathBlockedSignal>(
      [forgetFor](const TaskSignals::TaskCreationFailedPathBlockedSignal& s) { forgetFor(s.TaskTarget); }));
}

void InputOverHintHandler::Dispose() { _subscriptions.clear(); }

// Compares addresses and never reads through the remembered one, so the test does not need that
// object to be alive. Two nulls do not count as a match.
bool InputOverHintHandler::IsRemembered(const Engine::GameObject* object) const {
  return object && _currentObjectAddress && object == _currentObjectAddress;
}

// Clears the three fields together, so an address never stays behind without its bubble. The
// bubble itself is not removed from the screen; End does that.
void InputOverHintHandler::Forget() {
  _currentHint = {};
  _currentObject = {};
  _currentObjectAddress = nullptr;
}

// Can be called with nothing remembered: the removal is skipped and the fields are cleared again.
void InputOverHintHandler::End() {
  if (_currentHint) _hintManager.RemoveHint(_currentHint);
  Forget();
}

void InputOverHintHandler::OnInputOver(Engine::GameObject* pressed) {
  using Managers::GameManager::GameState;
  if (!pressed) return;
  // A missing game manager counts as not being in gameplay and blocks the hint, while a missing
  // pause manager counts as not paused and lets it through.
  if (!_gameManager || _gameManager->GetCurrentState() != GameState::Gameplay) return;
  if (_gamePauseManager && _gamePauseManager->IsPaused()) return;
  auto* target = pressed->Get<ITaskTarget>();
  if (target) {
    auto* interactable = dynamic_cast<Entities::Interactable::IInteractableTarget*>(target);
    if (interactable && !interactable->IsLightAvailable()) return;
    // A target that already has a task gets no new bubble, and the one shown before is still
    // ended.
    if (_taskManager.GetTaskForTarget(*target)) {
      End();
      return;
    }
  }
  // From here the earlier bubble is gone even if the new object turns out to have no hint. The
  // plain returns above leave it as it was.
  End();
  auto* provider = pressed->Get<IHintProvider>();
  // Workers are left out even when they provide hints, and a provider can refuse through
  // IsShowingHint.
  if (!provider || pressed->Get<Entities::Workers::IWorker>() || !provider->IsShowingHint()) return;
  // An object without ITaskTarget leaves target null, the cast then gives null as well, and the
  // next check stops it.
  auto* interactable = dynamic_cast<Entities::Interactable::IInteractableTarget*>(target);
  if (!interactable || !interactable->IsInteractable()) return;
  // A bubble already active for this provider blocks the new one, unless its type is
  // ErrorNeedFood. In that case the code goes on and asks for the Give hint.
  if (const UIHintRef active = _hintManager.GetActiveHint(*provider);
      active && active.Hint->GetHintType() != UIHintType::ErrorNeedFood)
    return;
  const UIHintRef hint = _hintManager.GetHint(*provider, UIHintType::Give);
  provider->OnHintShown(*hint.Hint);
  _currentHint = hint;
  // The object is kept both as a handle and as a plain address; the signal handlers compare
  // against the address.
  _currentObject = pressed;
  _currentObjectAddress = pressed;
}

}  // namespace Game::UI
