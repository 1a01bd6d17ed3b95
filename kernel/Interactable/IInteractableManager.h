#pragma once
#include <vector>

namespace Game::Entities::Interactable {
class IInteractableTarget;
}

namespace Game::Managers::InteractableManager {

// The level's registry of interactable objects, kept from their created and destroyed signals.
class IInteractableManager {
 public:
  virtual ~IInteractableManager() = default;
  // The live list, in registration order. Every entry also gives resources (IResourceProvider).
  virtual const std::vector<Entities::Interactable::IInteractableTarget*>& GetInteractableTargets() const = 0;
};

}  // namespace Game::Managers::InteractableManager
