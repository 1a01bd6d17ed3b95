#pragma once
#include "kernel/Interactable/IFocusableState.h"
#include "kernel/Interactable/IState.h"

namespace Game::Entities::Interactable::States {

// How a state relates to the waypoint graph.
struct StatePathSettings {
  // The state attaches its object to its waypoint on entering.
  bool Attached = false;
};

// The common base of the object states, as the gamepad focus reads it.
class BaseState : public IState, public IFocusableState {
 public:
  // Authored: the state takes orders.
  bool Interactable = true;
  StatePathSettings PathSettings;

  bool IsAuthoredInteractable() const override { return Interactable; }
  bool IsAttachedToPath() const override { return PathSettings.Attached; }
  // Interactable and not frozen.
  bool IsInteractable() const override { return Interactable; }
};

}  // namespace Game::Entities::Interactable::States
