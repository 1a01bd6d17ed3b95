#pragma once

namespace Game::Entities::Workers {
class IWorker;
}

namespace Game::Managers::WorkerManager::Signals {

// A worker is free again (or an undo called it off); the undo stack drops that worker's oldest order.
struct WorkerFreeSignal {
  Entities::Workers::IWorker* Worker = nullptr;
};

}  // namespace Game::Managers::WorkerManager::Signals
