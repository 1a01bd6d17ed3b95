/*
 * Turns a press on the drop spot during a worker drag into a task for the task manager. Initialize
 * subscribes to the press and release signals, OnWorkerDraged arms the handler through _isDraged,
 * OnInputPreDown tries the drop, and OnInputUp finishes a refused one. _cancelDrag carries the
 * refusal from the press to the release.
 */
#include "objects/Droppable/DroppableCustomInputHandler.h"

#include "frame/Input/Signals/InputPreDownSignal.h"
#include "frame/Input/Signals/InputUpSignal.h"
#include "frame/Input/Signals/WorkerDragedSignal.h"
#include "frame/Input/Signals/WorkerDropedSignal.h"
#include "kernel/Interactable/IDroppableTarget.h"
#include "kernel/Tasks/ITaskTarget.h"
#include "kernel/Workers/IAIFacade.h"
#include "kernel/Workers/IWorker.h"
#include "platform/di/SignalBus.h"
#include "workers/tasks/TaskManager.h"

namespace Game::Entities::Interactable::Handlers {

namespace InputSignals = Managers::InputManager::Signals;

void DroppableCustomInputHandler::Initialize() {
  InputHandler::Initialize();
  if (!_signalBus) return;
  if (_signalBus->IsDeclared<InputSignals::InputPreDownSignal>())
    _inputPreDown = _signalBus->Subscribe<InputSignals::InputPreDownSignal>(
        [this](const InputSignals::InputPreDownSignal& signal) { OnInputPreDown(signal); });
  if (_signalBus->IsDeclared<InputSignals::InputUpSignal>())
    _inputUp = _signalBus->Subscribe<InputSignals::InputUpSignal>(
        [this](const InputSignals::InputUpSignal& signal) { OnInputUp(signal); });
}

void DroppableCustomInputHandler::OnDestroyed() {
  InputHandler::OnDestroyed();
  // The callbacks capture this, so the subscriptions must not outlive the handler.
  _inputPreDown.Unsubscribe();
  _inputUp.Unsubscribe();
}

void DroppableCustomInputHandler::OnWorkerDraged(const InputSignals::WorkerDragedSignal& signal) {
  // The worker dragged is the worker whose AI the facade drives.
  const auto* worker = dynamic_cast<const Workers::IWorker*>(signal.Facade);
  // A facade that is no IWorker casts to null and leaves _isDraged as it was.
  if (worker && _taskTarget && worker->GetWorkerType() == _taskTarget->GetWorkerType()) _isDraged = true;
}

void DroppableCustomInputHandler::OnInputPreDown(const InputSignals::InputPreDownSignal& signal) {
  // A showing tutorial window lets the press through even when the ability check fails.
  if (!CheckAbilityInput() && !IsTutorialWindowShowing()) return;
  if (!CheckSceneObject(signal.Target.Get())) return;
  if (!_droppableTarget || !_droppableTarget->IsDroppableState() || !_isDraged || !_taskManager) return;
  // A failed check ends the press without a drop signal and without touching _cancelDrag, so this
  // press gives the release nothing to do.
  if (!_taskManager->CheckTaskNotDuplicated(*_taskTarget)) return;
  if (_taskManager->TryPushTask(*_taskTarget, true))
    _signalBus->FireIfDeclared(InputSignals::WorkerDropedSignal{});
  else
    _cancelDrag = true;
}

void DroppableCustomInputHandler::OnInputUp(const InputSignals::InputUpSignal&) {
  if (!_cancelDrag) return;
  // Cleared before the signal goes out, so one refusal ends the drag once, even if a listener
  // causes another release.
  _cancelDrag = false;
  _signalBus->FireIfDeclared(InputSignals::WorkerDropedSignal{});
}

}  // namespace Game::Entities::Interactable::Handlers
