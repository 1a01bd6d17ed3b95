#pragma once
#include <memory>

#include "kernel/Tasks/ETaskStatus.h"

namespace Game::Managers::TaskManager {
class Task;
}

namespace Game::Managers::TaskManager::Signals {

// A task's status was set (also to the status it had); the field carries the new one.
struct TaskStatusChangedSignal {
  std::shared_ptr<::Game::Managers::TaskManager::Task> Task;
  ::Game::Managers::TaskManager::ETaskStatus ETaskStatus = ::Game::Managers::TaskManager::ETaskStatus::Pending;
};

}  // namespace Game::Managers::TaskManager::Signals
