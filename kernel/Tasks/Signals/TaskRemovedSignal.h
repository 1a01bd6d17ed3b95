#pragma once
#include <memory>

namespace Game::Managers::TaskManager {
class Task;
}

namespace Game::Managers::TaskManager::Signals {

// A task left the task manager's lists (finished or cancelled), or an order gave up a task it had
// announced.
struct TaskRemovedSignal {
  std::shared_ptr<::Game::Managers::TaskManager::Task> Task;
};

}  // namespace Game::Managers::TaskManager::Signals
