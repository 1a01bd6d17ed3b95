#pragma once
#include "kernel/Tasks/ETaskStatus.h"

namespace Game::Managers::TaskManager {
class Task;
}

namespace Game::Managers::BoosterManager::Signals {

// The building-upgrade effect reports its task on the building.
struct FXUpgradeBuildingSignal {
  TaskManager::Task* Task = nullptr;
  TaskManager::ETaskStatus Status = TaskManager::ETaskStatus::Pending;
};

}  // namespace Game::Managers::BoosterManager::Signals
