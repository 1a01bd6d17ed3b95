/*
 * Turns a tap on the button into a toggle between ordering a hold and cancelling it. The task
 * manager holds the on or off state, so the handler keeps none of its own.
 */
#include "objects/Buttons/ClampedButtonInputHandler.h"

#include "frame/Input/Signals/InputDownSignal.h"
#include "frame/Input/Signals/WorkerDropedSignal.h"
#include "kernel/Interactable/IInteractableTarget.h"
#include "kernel/Tasks/Task.h"
#include "platform/di/SignalBus.h"
#include "workers/tasks/TaskManager.h"

namespace Game::Entities::Interactable::Handlers {

namespace InputSignals = Managers::InputManager::Signals;

void ClampedButtonInputHandler::OnInputDown(const InputSignals::InputDownSignal& signal) {
  if (!CheckSceneObject(signal.Target.Get())) return;
  // A showing tutorial window lets the tap through even when the ability check refuses it.
  if (!CheckAbilityInput() && !IsTutorialWindowShowing()) return;
  if (_isDraged) _signalBus->FireIfDeclared(InputSignals::WorkerDropedSignal{});
  if (!_taskManager || !_interactableTarget->IsInteractable()) return;
  if (_taskManager->CheckTaskNotDuplicated(*_taskTarget)) {
    _taskManager->TryPushTask(*_taskTarget, false);
    return;
  }
  // The mark is cleared first so that it does not stand in the way of the cancel that follows.
  if (auto task = _taskManager->GetTaskForTarget(*_taskTarget)) task->SetIgnoreCancel(false);
  _taskManager->TryCancelTask(*_taskTarget, true);
}

}  // namespace Game::Entities::Interactable::Handlers
