#pragma once
#include "kernel/Tasks/ETaskStatus.h"

namespace Game::Managers::TaskManager {
class Task;
}

namespace Game::Managers::TaskManager::Signals {

// A task's status changed; the field carries the new one.
struct TaskStatusChangedSignal {
  TaskManager::Task* Task = nullptr;
  TaskManager::ETaskStatus ETaskStatus = TaskManager::ETaskStatus::Pending;
};

}  // namespace Game::Managers::TaskManager::Signals
