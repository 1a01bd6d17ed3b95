#pragma once
#include "objects/Interactable/IState.h"

namespace Game::Entities::Interactable::States {

// How a state relates to the waypoint graph.
struct StatePathSettings {
  // The state attaches its object to its waypoint on entering.
  bool Attached = false;
};

// The common base of the object states, as the gamepad focus reads it.
class BaseState : public IState {
 public:
  // Authored: the state takes orders.
  bool Interactable = true;
  StatePathSettings PathSettings;

  // The availability handler's last path result.
  virtual bool IsPathAvailable() const = 0;
  // A hero worker can reach the object (or one of its waypoints passes the path check).
  virtual bool IsGamepadTargetPathAvailable() const = 0;
  // Interactable and not frozen.
  virtual bool IsInteractable() const { return Interactable; }
  // The availability handler's light result.
  virtual bool IsLightRealAvailable() const = 0;
};

}  // namespace Game::Entities::Interactable::States
