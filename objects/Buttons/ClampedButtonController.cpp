/*
 * Queues the steps a worker goes through to hold the button, and tells the listeners when the hold
 * starts and ends. Construct collects the step factories, and ProvisionCustomPipeline uses them to
 * queue the walk, the wait for the others and the press, in that order. Once StartHolding marks
 * the button busy, IsAvailable refuses it until it is set empty again.
 */
#include "objects/Buttons/ClampedButtonController.h"

#include "kernel/CancelButton/ICancelButtonManager.h"
#include "kernel/Tasks/ECancelCommandType.h"
#include "kernel/Tasks/ETaskStatus.h"
#include "kernel/Tasks/Task.h"
#include "kernel/Workers/IAIFacade.h"
#include "kernel/Workers/IAIViewController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/di/Resolver.h"
#include "workers/ai/AIController.h"
#include "workers/tasks/TaskManager.h"

namespace Game::Entities::Interactable {

using Managers::TaskManager::ETaskStatus;
using Managers::TaskManager::Task;

void ClampedButtonController::Construct(DI::Resolver& resolver) {
  // What the scope lacks is tolerated here: ProvisionCustomPipeline refuses to work without the
  // step factories, and StartHolding merely shows no cancel button without its manager.
  _aiFunctionTaskFactory = resolver.TryResolve<AI::AIFunctionTask::Factory>();
  _aiMoveToObjectTaskFactory = resolver.TryResolve<AI::AIMoveToObjectTask::Factory>();
  _aiWaitingForOtherWorkersFactory = resolver.TryResolve<AI::AIWaitForOtherWorkers::Factory>();
  _aiPressingButtonTaskFactory = resolver.TryResolve<AI::AIPressingButtonTask::Factory>();
  _cancelButtonManager = resolver.TryResolve<UI::ICancelButtonManager>();
  ButtonController::Construct(resolver);
}

Managers::CancelManager::ECancelCommandType ClampedButtonController::GetCancelType() const {
  return Managers::CancelManager::ECancelCommandType::Hold;
}

bool ClampedButtonController::IsAvailable() const { return StateController::IsAvailable() && IsEmpty(); }

void ClampedButtonController::ProvisionCustomPipeline(AI::AIController& aiController, Task& task,
                                                      Workers::IAIFacade&, float, bool isPrimaryMode) {
  if (!_aiFunctionTaskFactory || !_aiMoveToObjectTaskFactory || !_aiWaitingForOtherWorkersFactory ||
      !_aiPressingButtonTaskFactory || !_taskManager) {
    GetGameObject().GetWorld().Log().Error("ClampedButtonController: the object " + GetGameObject().Path() +
                                           " has no worker steps in its scope (it needs the ClampedButtonInstaller)");
    return;
  }
  // The queued steps run after this call and need shared ownership of the task, which a plain
  // reference cannot give. The owning pointer is found by address among the current tasks; if the
  // task is not there, no step is queued.
  std::shared_ptr<Task> shared;
  for (const auto& current : _taskManager->GetCurrentTasks())
    if (current.get() == &task) shared = current;
  if (!shared) return;

  aiController.PushTask(_aiFunctionTaskFactory->Create(
      [](Workers::IAIFacade& facade) { facade.GetViewController().SetVisibility(true); }));
  aiController.PushTask(_aiMoveToObjectTaskFactory->Create(GetSceneObject(), 0, false));
  // Queued behind the walk, so the task is marked as waiting only once that step is done, just
  // before the wait itself.
  aiController.PushTask(_aiFunctionTaskFactory->Create([this, shared](Workers::IAIFacade&) {
    _taskManager->SetTaskStatus(shared, ETaskStatus::WaitingOthers);
  }));
  aiController.PushTask(_aiWaitingForOtherWorkersFactory->Create(shared));
  // With two workers, one primary and one not, both get the pressing step but only the primary one
  // gets StartHolding, which precedes its press.
  if (isPrimaryMode)
    aiController.PushTask(_aiFunctionTaskFactory->Create([this, shared](Workers::IAIFacade&) { StartHolding(shared); }));
  aiController.PushTask(_aiPressingButtonTaskFactory->Create(*this, *this));
}

void ClampedButtonController::StartHolding(const std::shared_ptr<Task>& task) {
  // One button held at a time.
  for (const auto& other : _taskManager->GetCurrentTasks()) {
    // The cast gives null for targets that are not held buttons, and this button is passed over so
    // that it does not cancel its own order.
    auto* button = dynamic_cast<ClampedButtonController*>(other->GetTarget());
    if (button && button != this) _taskManager->TryCancelTask(*button, true);
  }
  _taskManager->SetTaskStatus(task, ETaskStatus::WaitingCancel);
  _currentEState = EState::Busy;
  if (_cancelButtonManager) _cancelButtonManager->Spawn(*this);
}

void ClampedButtonController::OnInteractionStarted() {
  SendFsmEvent("ON_INTERACTION_STARTED");
  SetState(1);
  Tell(Press);
}

// The base version is not called, since it would tell the press listeners again; a release is
// heard only by the Cancel list.
void ClampedButtonController::OnInteractionFinished(int) {
  SendFsmEvent("ON_INTERACTION_FINISHED");
  SetState(0);
  Tell(Cancel);
}

}  // namespace Game::Entities::Interactable
