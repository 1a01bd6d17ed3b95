/*
 * Collects the task manager and the step factories from a scope, and uses them to queue work on a
 * worker's AI controller. Resolve comes first, then Ready must return true before Do or Status,
 * because Do uses the function factory unchecked. Status changes are queued as function steps and
 * take effect when the queue reaches them, while SetStatus acts at once. Handle supplies the
 * shared task pointer that such delayed steps can hold.
 */
#include "states/BaseState/PipelineSteps.h"

#include "platform/core/Log.h"
#include "platform/di/Resolver.h"
#include "workers/ai/AIController.h"
#include "kernel/Tasks/Task.h"
#include "kernel/Tasks/ITaskTarget.h"
#include "kernel/Workers/IAIFacade.h"
#include "kernel/Workers/IWorker.h"
#include "workers/tasks/TaskManager.h"

namespace Game::Entities::Interactable::States {

void PipelineSteps::Resolve(DI::Resolver& r) {
  Tasks = r.TryResolve<Managers::TaskManager::TaskManager>();
  Function = r.TryResolve<AI::AIFunctionTask::Factory>();
  MoveToObject = r.TryResolve<AI::AIMoveToObjectTask::Factory>();
  MoveToPosition = r.TryResolve<AI::AIMoveToPositionTask::Factory>();
  MoveWithCancel = r.TryResolve<AI::AIMoveToPositionWithCancelCallbackTask::Factory>();
  Teleport = r.TryResolve<AI::AITeleportToPositionTask::Factory>();
  WaitOthers = r.TryResolve<AI::AIWaitForOtherWorkers::Factory>();
  Interact = r.TryResolve<AI::AIInteractTask::Factory>();
  SecondaryInteract = r.TryResolve<AI::AISecondaryInteractTask::Factory>();
  ProgressPrimary = r.TryResolve<AI::AIInteractProgressPrimaryTask::Factory>();
  ProgressOther = r.TryResolve<AI::AIInteractProgressOtherTask::Factory>();
  WaitWhileBusy = r.TryResolve<AI::AIWaitWhileBusyTask::Factory>();
  WaitAndFunction = r.TryResolve<AI::AIWaitAndFunction::Factory>();
  DragAndDrop = r.TryResolve<AI::AIDragAndDropTask::Factory>();
  WaitAviability = r.TryResolve<AI::AIWaitAviabilityTask::Factory>();
}

// One missing entry is enough to return false. The error is logged on the first failure only, so
// repeated calls don't flood the log.
bool PipelineSteps::Ready(Engine::ILog& log, const std::string& owner) {
  const bool ready = Tasks && Function && MoveToObject && MoveToPosition && MoveWithCancel && Teleport && WaitOthers &&
                     Interact && SecondaryInteract && ProgressPrimary && ProgressOther && WaitWhileBusy &&
                     WaitAndFunction && DragAndDrop && WaitAviability;
  if (!ready && !_reported) {
    _reported = true;
    log.ErrorF("{}: its object's scope has no task manager or worker step factories (CustomPipelineInstaller); its "
               "workers go home",
               owner);
  }
  return ready;
}

void PipelineSteps::Do(AI::AIController& queue, Action action) const { queue.PushTask(Function->Create(std::move(action))); }

void PipelineSteps::Status(AI::AIController& queue, const TaskPtr& task, Managers::TaskManager::ETaskStatus status) const {
  // The step captures this object by raw pointer, so it must outlive the queue's steps; the task
  // handle is copied.
  Do(queue, [this, task, status](Workers::IAIFacade&) { SetStatus(task, status); });
}

void PipelineSteps::SetStatus(const TaskPtr& task, Managers::TaskManager::ETaskStatus status) const {
  // Without a manager the status change is silently dropped.
  if (Tasks) Tasks->SetTaskStatus(task, status);
}

// Tries the worker's current task first, then the manager's task for the same target. Either is
// accepted only if it is this very object, so another task on that target is never returned in its
// place.
PipelineSteps::TaskPtr PipelineSteps::Handle(Managers::TaskManager::Task& task, Workers::IAIFacade& worker) const {
  if (Workers::IWorker* held = WorkerOf(worker))
    if (TaskPtr current = held->GetCurrentTask(); current.get() == &task) return current;
  if (Tasks && task.GetTarget())
    if (TaskPtr found = Tasks->GetTaskForTarget(*task.GetTarget()); found.get() == &task) return found;
  // Not the manager's: a handle that does not own it, so the steps can still set its status.
  return TaskPtr(TaskPtr{}, &task);
}

// Gives null when the facade is not also a worker; Handle then goes on to the target lookup.
Workers::IWorker* PipelineSteps::WorkerOf(Workers::IAIFacade& facade) { return dynamic_cast<Workers::IWorker*>(&facade); }

}  // namespace Game::Entities::Interactable::States
