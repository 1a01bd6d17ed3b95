#pragma once

namespace Game::Entities::Interactable {
class IInteractableTarget;
}

namespace Game::Entities::Interactable::Signals {

// An interactable object has initialised.
struct InteractableCreatedSignal {
  IInteractableTarget* InteractableTarget = nullptr;
};

}  // namespace Game::Entities::Interactable::Signals
