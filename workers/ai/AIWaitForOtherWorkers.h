#pragma once
#include <memory>

#include "platform/di/IFactory.h"
#include "workers/ai/AITask.h"

namespace DI {
class Container;
}
namespace Game::Managers::TaskManager {
class Task;
class TaskManager;
}  // namespace Game::Managers::TaskManager

namespace Game::AI {

// A worker of a many-worker task, arrived at the object, marks itself ready and waits until the task
// has all the workers the object needs, each ready. When the object is cut off from home while the
// team is still short, every worker of the team is teleported home instead.
class AIWaitForOtherWorkers final : public AITask {
 public:
  using Factory = DI::IFactory<AIWaitForOtherWorkers, std::shared_ptr<Managers::TaskManager::Task>>;
  // The task manager comes from the scope.
  static void BindFactory(DI::Container& container);

  AIWaitForOtherWorkers(std::shared_ptr<Managers::TaskManager::Task> task,
                        Managers::TaskManager::TaskManager& taskManager)
      : _task(std::move(task)), _taskManager(taskManager) {}

  void Start(Entities::Workers::IAIFacade& aiFacade) override;
  bool Tick(Entities::Workers::IAIFacade& aiFacade) override;

 private:
  std::shared_ptr<Managers::TaskManager::Task> _task;
  Managers::TaskManager::TaskManager& _taskManager;
};

}  // namespace Game::AI
