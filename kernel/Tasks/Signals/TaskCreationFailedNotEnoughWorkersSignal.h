#pragma once
#include "kernel/Interfaces/EWorkerType.h"

namespace Game::Managers::TaskManager {
class ITaskTarget;
}

namespace Game::Managers::TaskManager::Signals {

// An order was refused: no worker of the object's type takes part in the level.
struct TaskCreationFailedNotEnoughWorkersSignal {
  ITaskTarget* TaskTarget = nullptr;
  Entities::Enums::EWorkerType WorkerType = Entities::Enums::EWorkerType::Worker;
};

}  // namespace Game::Managers::TaskManager::Signals
