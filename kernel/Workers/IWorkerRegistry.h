#pragma once
#include "kernel/Interfaces/EWorkerType.h"

namespace Game::Entities::Workers {
class IWorker;
}

namespace Game::Managers::WorkerManager {

// What the level rules need of the worker registry to bring a worker of their own into the level and
// take it out again (the additional-worker spell).
class IWorkerRegistry {
 public:
  virtual ~IWorkerRegistry() = default;
  // A new worker of the type from its template, not yet registered; null when the level has no
  // template of that type. The worker's engine object belongs to the scene it was made in.
  virtual Entities::Workers::IWorker* CreateWorker(Entities::Enums::EWorkerType workerType) = 0;
  // Adds the worker to the playing list and fires WorkerCreatedSignal with it.
  virtual void RegisterWorker(Entities::Workers::IWorker& worker) = 0;
  // Takes the worker out of the playing list; nothing is fired.
  virtual void RemoveWorker(Entities::Workers::IWorker& worker) = 0;
};

}  // namespace Game::Managers::WorkerManager
