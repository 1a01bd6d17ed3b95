#pragma once
#include "kernel/Tasks/ECancelCommandType.h"

namespace Game::Entities::Interactable::Interfaces {

// How a task on the object behaves: whether all its workers must be there before work starts, which
// undo its order leaves, and whether ordering it needs a path check to it.
class ITaskStateProvider {
 public:
  virtual ~ITaskStateProvider() = default;
  virtual bool IsAllWorkersAtOnce() const = 0;
  virtual Managers::CancelManager::ECancelCommandType GetCancelType() const = 0;
  virtual bool IsCheckPathToTarget() const = 0;
};

}  // namespace Game::Entities::Interactable::Interfaces
