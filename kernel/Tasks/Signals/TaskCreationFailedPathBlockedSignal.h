#pragma once
#include "kernel/Path/Path.h"

namespace Game::Managers::TaskManager {
class ITaskTarget;
}

namespace Game::Managers::TaskManager::Signals {

// An order was refused: the way is blocked; `Path` is the route to show.
struct TaskCreationFailedPathBlockedSignal {
  ITaskTarget* TaskTarget = nullptr;
  PathService::Path Path;
};

}  // namespace Game::Managers::TaskManager::Signals
