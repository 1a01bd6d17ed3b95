#pragma once
#include "platform/core/Math.h"

namespace Game::Entities::Workers {
class IWorker;
}

namespace Game::Entities::Interactable::Interfaces {

// An object that holds workers while they work it (a several-worker site, a droppable object).
class IWorkerHandlerProvider {
 public:
  virtual ~IWorkerHandlerProvider() = default;
  // How many workers it handles now.
  virtual int GetCurrentWorkerCount() const = 0;
  // The worker it handles; null when none.
  virtual Workers::IWorker* GetWorker() const = 0;
  // Where a handled worker is put when it comes out (world position).
  virtual Engine::Vec3 GetWorkerSpawnPosition() const = 0;
};

}  // namespace Game::Entities::Interactable::Interfaces
