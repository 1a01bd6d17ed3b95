#pragma once

namespace Game::Managers::TaskManager {
class TaskManager;
}

namespace Game::Managers::TaskManager::Signals {

// The level's task manager makes itself known (the tutorial window keeps it).
struct TaskManagerRegisterSignal {
  ::Game::Managers::TaskManager::TaskManager* TaskManager = nullptr;
};

}  // namespace Game::Managers::TaskManager::Signals
