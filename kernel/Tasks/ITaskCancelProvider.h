#pragma once
#include <memory>

namespace Game::Entities::Workers {
class IWorker;
}

namespace Game::Managers::TaskManager {

class ITaskTarget;
class Task;

// The task manager as the level rules ask it about a worker's order: which task the worker has, and
// cancelling the order on an object.
class ITaskCancelProvider {
 public:
  virtual ~ITaskCancelProvider() = default;
  // The listed task the worker is assigned to; null when none.
  virtual std::shared_ptr<Task> GetTaskForWorker(const Entities::Workers::IWorker& worker) const = 0;
  // Cancels the order on the target: its stacks go back to the stock and its workers home. False
  // when the cancel is refused (cancels switched off, the task marked to ignore cancels, the time
  // rules when `checkTime`) or there is no order on it.
  virtual bool TryCancelTask(ITaskTarget& target, bool checkTime) = 0;
};

}  // namespace Game::Managers::TaskManager
