#pragma once

namespace Game::Entities::Workers {
class IWorker;
}

namespace Game::Managers::WorkerManager::Signals {

// A worker became busy: a task, a drag, fleeing.
struct WorkerBusySignal {
  Entities::Workers::IWorker* Worker = nullptr;
};

}  // namespace Game::Managers::WorkerManager::Signals
