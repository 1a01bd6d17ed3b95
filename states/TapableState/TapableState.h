#pragma once
#include "objects/InputHandler/ITapableState.h"
#include "states/BaseState/BaseState.h"

namespace Game::Entities::Interactable::States {

// A state whose work is one tap: the object's tap handler finishes the object's interaction at
// once (multiplier 1), with no task and no worker. The base of the tap family.
class TapableState : public BaseState, public Interfaces::ITapableState {
 public:
  // Neither attaches nor detaches the object.
  void Enter() override {}
  // Plays the finish clip; no achievements, no stars.
  void OnInteractionFinished(int multiplier) override;
  // Plays the interaction clip; no hop.
  void Jump() override;

  // For authored use: the state blocks its waypoint while current, or not.
  void Attach() { PathSettings.Attached = true; }
  void Detach() { PathSettings.Attached = false; }
};

}  // namespace Game::Entities::Interactable::States
