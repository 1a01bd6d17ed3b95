#pragma once

namespace Game::Entities::Interactable {

// An object state as the gamepad focus reads it: whether the focus may rest on its object.
class IFocusableState {
 public:
  virtual ~IFocusableState() = default;
  // Authored: the state takes orders.
  virtual bool IsAuthoredInteractable() const = 0;
  // The state attaches its object to its waypoint on entering.
  virtual bool IsAttachedToPath() const = 0;
  // The availability handler's last path result.
  virtual bool IsPathAvailable() const = 0;
  // A hero worker can reach the object (or one of its waypoints passes the path check).
  virtual bool IsGamepadTargetPathAvailable() const = 0;
  // Interactable and not frozen.
  virtual bool IsInteractable() const = 0;
  // The availability handler's light result.
  virtual bool IsLightRealAvailable() const = 0;
};

}  // namespace Game::Entities::Interactable
