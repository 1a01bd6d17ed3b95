#pragma once

namespace Game::Entities::Interactable {

// Marks an engine object as an interactable object (it can be picked and take orders).
class IInteractableTarget {
 public:
  virtual ~IInteractableTarget() = default;
  // It takes orders now.
  virtual bool IsInteractable() const = 0;
  // Its resources, path, light and frost allow an order now.
  virtual bool IsAvailable() const = 0;
};

}  // namespace Game::Entities::Interactable
