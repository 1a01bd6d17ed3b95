#pragma once
#include <memory>

namespace Game::Managers::TaskManager {
class Task;
}

namespace Game::Managers::TaskManager::Signals {

// A task was made; for an ordinary order, before its cost is taken from the stock.
struct TaskCreatedSignal {
  std::shared_ptr<::Game::Managers::TaskManager::Task> Task;
};

}  // namespace Game::Managers::TaskManager::Signals
