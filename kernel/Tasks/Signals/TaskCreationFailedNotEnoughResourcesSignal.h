#pragma once
#include <vector>

#include "kernel/Interfaces/ResourceStack.h"

namespace Game::Managers::TaskManager {
class ITaskTarget;
}

namespace Game::Managers::TaskManager::Signals {

// An order was refused: the stock does not hold its cost. `Stacks` is the whole cost.
struct TaskCreationFailedNotEnoughResourcesSignal {
  ITaskTarget* TaskTarget = nullptr;
  std::vector<Entities::ResourceStack> Stacks;
};

}  // namespace Game::Managers::TaskManager::Signals
