#pragma once

namespace Game::Managers::TaskManager {
class Task;
}

namespace Game::Managers::TaskManager::Signals {

// A task was made (before its cost is taken from the stock).
struct TaskCreatedSignal {
  TaskManager::Task* Task = nullptr;
};

}  // namespace Game::Managers::TaskManager::Signals
