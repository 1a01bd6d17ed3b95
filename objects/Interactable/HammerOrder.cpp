/*
 * Records a hammer blow with the task manager as a task that is already done.
 */
#include "objects/Interactable/HammerOrder.h"

#include <memory>
#include <vector>

#include "kernel/Tasks/Task.h"
#include "workers/tasks/TaskManager.h"

namespace Game::Entities::Interactable {

void ReportHammerFinished(Managers::TaskManager::TaskManager* taskManager, Managers::TaskManager::ITaskTarget& target) {
  if (!taskManager) return;
  // The task carries no resources, since its list is empty.
  auto task = std::make_shared<Managers::TaskManager::Task>(target, std::vector<ResourceStack>{}, 0.0f, false,
                                                            Managers::TaskManager::ETaskType::Sync);
  // Finished is the only status set here; no worker takes part.
  taskManager->SetTaskStatus(task, Managers::TaskManager::ETaskStatus::Finished);
}

}  // namespace Game::Entities::Interactable
