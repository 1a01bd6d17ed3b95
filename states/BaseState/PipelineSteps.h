#pragma once
#include <memory>
#include <string>

#include "kernel/Tasks/ETaskStatus.h"
#include "workers/ai/AIDragAndDropTask.h"
#include "workers/ai/AIFunctionTask.h"
#include "workers/ai/AIInteractProgressOtherTask.h"
#include "workers/ai/AIInteractProgressPrimaryTask.h"
#include "workers/ai/AIInteractTask.h"
#include "workers/ai/AIMoveToObjectTask.h"
#include "workers/ai/AIMoveToPositionTask.h"
#include "workers/ai/AISecondaryInteractTask.h"
#include "workers/ai/AITeleportToPositionTask.h"
#include "workers/ai/AIWaitAndFunction.h"
#include "workers/ai/AIWaitAviabilityTask.h"
#include "workers/ai/AIWaitForOtherWorkers.h"
#include "workers/ai/AIWaitWhileBusyTask.h"

namespace DI {
class Resolver;
}
namespace Engine {
class ILog;
}
namespace Game::AI {
class AIController;
}
namespace Game::Entities::Workers {
class IAIFacade;
class IWorker;
}  // namespace Game::Entities::Workers
namespace Game::Managers::TaskManager {
class Task;
class TaskManager;
}  // namespace Game::Managers::TaskManager

namespace Game::Entities::Interactable::States {

// What a state that writes its workers' queues itself works with: the task manager and the AI step
// factories of its object's scope. A state only queues steps; nothing runs while it queues.
class PipelineSteps {
 public:
  using TaskPtr = std::shared_ptr<Managers::TaskManager::Task>;
  using Action = AI::AIFunctionTask::Action;

  // Takes them from the object's scope; any missing leaves the state without a pipeline.
  void Resolve(DI::Resolver& resolver);
  // Everything is there; otherwise logs once, naming `owner`, and answers false.
  bool Ready(Engine::ILog& log, const std::string& owner);

  Managers::TaskManager::TaskManager* Tasks = nullptr;
  AI::AIFunctionTask::Factory* Function = nullptr;
  AI::AIMoveToObjectTask::Factory* MoveToObject = nullptr;
  AI::AIMoveToPositionTask::Factory* MoveToPosition = nullptr;
  AI::AIMoveToPositionWithCancelCallbackTask::Factory* MoveWithCancel = nullptr;
  AI::AITeleportToPositionTask::Factory* Teleport = nullptr;
  AI::AIWaitForOtherWorkers::Factory* WaitOthers = nullptr;
  AI::AIInteractTask::Factory* Interact = nullptr;
  AI::AISecondaryInteractTask::Factory* SecondaryInteract = nullptr;
  AI::AIInteractProgressPrimaryTask::Factory* ProgressPrimary = nullptr;
  AI::AIInteractProgressOtherTask::Factory* ProgressOther = nullptr;
  AI::AIWaitWhileBusyTask::Factory* WaitWhileBusy = nullptr;
  AI::AIWaitAndFunction::Factory* WaitAndFunction = nullptr;
  AI::AIDragAndDropTask::Factory* DragAndDrop = nullptr;
  AI::AIWaitAviabilityTask::Factory* WaitAviability = nullptr;

  // Queues a step that runs `action` on the worker.
  void Do(AI::AIController& queue, Action action) const;
  // Queues a step that sets the task's status.
  void Status(AI::AIController& queue, const TaskPtr& task, Managers::TaskManager::ETaskStatus status) const;
  // Sets it now.
  void SetStatus(const TaskPtr& task, Managers::TaskManager::ETaskStatus status) const;
  // The shared handle of the task being provisioned for `worker`.
  TaskPtr Handle(Managers::TaskManager::Task& task, Workers::IAIFacade& worker) const;
  // The worker of an AI facade; null for one that is no worker.
  static Workers::IWorker* WorkerOf(Workers::IAIFacade& facade);

 private:
  bool _reported = false;
};

}  // namespace Game::Entities::Interactable::States
