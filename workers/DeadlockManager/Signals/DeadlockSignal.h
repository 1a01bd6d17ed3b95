#pragma once
#include "kernel/Interfaces/ResourceStack.h"

namespace Game::Managers::TaskManager {
class ITaskTarget;
}

namespace Game::Managers::DeadlockManager::Signals {

// The level has run into a dead end: no order a worker can still reach can be paid for, and
// `ResourceType` is a type `DeadlockTarget` takes that no object on the map can give any more.
// `Level` is the current level, counted from 0.
struct DeadlockSignal {
  Entities::Enums::EResourceType ResourceType = Entities::Enums::EResourceType::Food;
  int Level = 0;
  TaskManager::ITaskTarget* DeadlockTarget = nullptr;
};

}  // namespace Game::Managers::DeadlockManager::Signals
