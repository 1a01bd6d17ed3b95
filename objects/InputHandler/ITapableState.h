#pragma once

namespace Game::Entities::Interactable::Interfaces {

// A state whose work is one tap: a tap on its object finishes the interaction at once, with no
// task and no worker. The tap family of states carries it, so the tap rule can tell them apart
// without knowing the state classes.
class ITapableState {
 public:
  virtual ~ITapableState() = default;
};

}  // namespace Game::Entities::Interactable::Interfaces
