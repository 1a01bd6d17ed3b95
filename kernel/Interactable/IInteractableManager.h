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
  // It is the registry's own list: walk it inside an InteractableTargetsWalk, and create or destroy
  // no object meanwhile.
  virtual const std::vector<Entities::Interactable::IInteractableTarget*>& GetInteractableTargets() const = 0;

 protected:
  friend class InteractableTargetsWalk;
  // A walk of the live list starts and ends; a registry may check that its list holds still.
  virtual void BeginWalk() const {}
  virtual void EndWalk() const {}
};

// Marks a walk of the live list for as long as it lives; debug builds stop on a registration or a
// removal under it.
class InteractableTargetsWalk {
 public:
  explicit InteractableTargetsWalk(const IInteractableManager& manager) : _manager(manager) { _manager.BeginWalk(); }
  ~InteractableTargetsWalk() { _manager.EndWalk(); }
  InteractableTargetsWalk(const InteractableTargetsWalk&) = delete;
  InteractableTargetsWalk& operator=(const InteractableTargetsWalk&) = delete;

  const std::vector<Entities::Interactable::IInteractableTarget*>& Targets() const {
    return _manager.GetInteractableTargets();
  }

 private:
  const IInteractableManager& _manager;
};

}  // namespace Game::Managers::InteractableManager
