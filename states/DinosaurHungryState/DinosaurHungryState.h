#pragma once
#include "states/BaseState/BaseState.h"

namespace Game::Entities::Interactable::States {

// A stage of the dinosaur's feeding place: a plain state that does not hop when ordered or refused.
class DinosaurHungryState : public BaseState {
 public:
  void Jump() override {}
};

}  // namespace Game::Entities::Interactable::States
