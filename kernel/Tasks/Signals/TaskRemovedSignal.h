#pragma once

namespace Game::Managers::TaskManager {
class Task;
}

namespace Game::Managers::TaskManager::Signals {

// A task left the task manager, finished or cancelled.
struct TaskRemovedSignal {
  TaskManager::Task* Task = nullptr;
};

}  // namespace Game::Managers::TaskManager::Signals
