#include "workers/ai/AIWaitForOtherWorkers.h"

#include <vector>

#include "kernel/Tasks/ITaskTarget.h"
#include "kernel/Tasks/Task.h"
#include "kernel/Workers/IWorker.h"
#include "platform/di/Container.h"
#include "workers/ai/AIWorkerParts.h"
#include "workers/tasks/TaskManager.h"
#include "workers/worker/IWorkerComponents.h"
#include "workers/worker/IWorkerController.h"

namespace Game::AI {

using Entities::Workers::IAIFacade;
using Managers::TaskManager::Task;
using Managers::TaskManager::TaskManager;

void AIWaitForOtherWorkers::BindFactory(DI::Container& container) {
  container.BindFactory<AIWaitForOtherWorkers, std::shared_ptr<Task>>([](DI::Resolver& r, std::shared_ptr<Task> task) {
    return std::make_unique<AIWaitForOtherWorkers>(std::move(task), r.Resolve<TaskManager>());
  });
}

void AIWaitForOtherWorkers::Start(IAIFacade& aiFacade) {
  AITask::Start(aiFacade);
  if (auto* worker = AIWorkerParts::Worker(aiFacade)) _task->SetWorkerReady(*worker);
}

bool AIWaitForOtherWorkers::Tick(IAIFacade&) {
  Managers::TaskManager::ITaskTarget* target = _task->GetTarget();
  // The object is gone: nothing left to wait for.
  if (!target) return true;
  const int assigned = _task->GetAssignedWorkersCount();
  if (!_taskManager.CheckPathAvailable(*target) && target->GetWorkerCount() != assigned) {
    // The team can never be complete: everyone goes home. The teleport resets each worker's queue
    // (this one's too) and may take workers off the task, so walk a copy, holding the task.
    const std::shared_ptr<Task> task = _task;
    const std::vector<Entities::Workers::IWorker*> workers = task->GetAssignedWorkers();
    for (Entities::Workers::IWorker* worker : workers)
      if (auto* parts = dynamic_cast<Entities::Workers::IWorkerComponents*>(worker))
        parts->GetWorkerController().TeleportationToHome(true);
    return false;
  }
  return target->GetWorkerCount() == assigned && _task->IsAllWorkersReady();
}

}  // namespace Game::AI
