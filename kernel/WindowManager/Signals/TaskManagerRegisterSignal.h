#pragma once

namespace Game::Managers::TaskManager {
class TaskManager;
}

namespace Game::UI::Windows::Signals {

// The level's task manager makes itself known as it starts; the tutorial window keeps it.
struct TaskManagerRegisterSignal {
  ::Game::Managers::TaskManager::TaskManager* TaskManager = nullptr;
};

}  // namespace Game::UI::Windows::Signals
