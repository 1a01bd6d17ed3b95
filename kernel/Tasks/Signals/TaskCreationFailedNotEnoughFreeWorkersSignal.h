#pragma once
#include "kernel/Interfaces/EWorkerType.h"

namespace Game::Managers::TaskManager {
class ITaskTarget;
}

namespace Game::Managers::TaskManager::Signals {

// An order was refused: too few workers of the object's type can take it.
struct TaskCreationFailedNotEnoughFreeWorkersSignal {
  ITaskTarget* TaskTarget = nullptr;
  Entities::Enums::EWorkerType WorkerType = Entities::Enums::EWorkerType::Worker;
};

}  // namespace Game::Managers::TaskManager::Signals
