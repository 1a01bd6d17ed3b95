#pragma once

namespace Game::Entities::Workers {
class IAIFacade;
}

namespace Game::Managers::WorkerManager::Signals {

// A worker's work speed changed (a spell, a totem): its running work picks up `Value`, the spell
// multiplier times the totem multiplier, at once.
struct SpeedInteractUpdatedSignal {
  Entities::Workers::IAIFacade* Facade = nullptr;
  float Value = 1;
};

}  // namespace Game::Managers::WorkerManager::Signals
