#pragma once
#include <memory>

namespace Game::Managers::TaskManager {
class Task;
}

namespace Game::Managers::TaskManager::Signals {

// A task is about to get its first worker.
struct TaskFirstWorkerAssignedSignal {
  std::shared_ptr<::Game::Managers::TaskManager::Task> Task;
};

}  // namespace Game::Managers::TaskManager::Signals
