#pragma once

namespace Game::Entities::Workers {
class IAIFacade;
}

namespace Game::Managers::InputManager::Signals {

// A worker drag started.
struct WorkerDragedSignal {
  Entities::Workers::IAIFacade* Facade = nullptr;
};

}  // namespace Game::Managers::InputManager::Signals
