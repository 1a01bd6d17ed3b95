#pragma once

namespace Game::Entities::Interactable {
class IInteractableTarget;
}

namespace Game::Entities::Interactable::Signals {

// An interactable object is being destroyed.
struct InteractableDestroyedSignal {
  IInteractableTarget* InteractableTarget = nullptr;
};

}  // namespace Game::Entities::Interactable::Signals
