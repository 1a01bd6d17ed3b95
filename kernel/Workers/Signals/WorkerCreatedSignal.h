#pragma once

namespace Game::Entities::Workers {
class IWorker;
}

namespace Game::Managers::WorkerManager::Signals {

// A worker joined the level's playing list.
struct WorkerCreatedSignal {
  Entities::Workers::IWorker* Worker = nullptr;
};

}  // namespace Game::Managers::WorkerManager::Signals
