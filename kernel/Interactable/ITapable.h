#pragma once

namespace Game::Entities::Interactable::Interfaces {

// A stage that answers the player's tap itself once an order on its object would be taken.
class ITapable {
 public:
  virtual ~ITapable() = default;
  virtual void Tap() = 0;
};

}  // namespace Game::Entities::Interactable::Interfaces
