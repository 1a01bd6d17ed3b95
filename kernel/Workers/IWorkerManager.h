#pragma once
#include <vector>

#include "kernel/Interfaces/EWorkerType.h"

namespace Game::Entities::Workers {
class IWorker;
}

namespace Game::Managers::WorkerManager {

// The level's registry of playing workers, as the level rules ask it.
class IWorkerManager {
 public:
  virtual ~IWorkerManager() = default;
  // A new list of the registered workers, in registration order.
  virtual std::vector<Entities::Workers::IWorker*> GetAllWorkers() const = 0;
  // The first registered worker of the type, or null.
  virtual Entities::Workers::IWorker* GetWorker(Entities::Enums::EWorkerType workerType) const = 0;
};

}  // namespace Game::Managers::WorkerManager
