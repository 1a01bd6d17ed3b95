#pragma once

namespace Game::Entities::Workers {
class IWorker;
}

// The worker news of one worker building, fired on the building's own bus for its worker counter and
// worker icons. (The registry's WorkerCreatedSignal is another record: it tells the whole level.)
namespace Game::Entities::Interactable::Components::Signals {

// A worker has been registered with the building.
struct WorkerCreatedSignal {
  Workers::IWorker* Worker = nullptr;
};
// A worker has gone into the building.
struct WorkerEnterSignal {
  Workers::IWorker* Worker = nullptr;
};
// A worker has come out of the building.
struct WorkerExitSignal {
  Workers::IWorker* Worker = nullptr;
};
// A worker no longer belongs to the building.
struct WorkerRemovedSignal {
  Workers::IWorker* Worker = nullptr;
};

}  // namespace Game::Entities::Interactable::Components::Signals
