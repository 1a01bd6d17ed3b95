#pragma once

namespace Game::Entities::Interactable {

// A stage whose tap bar the player fills while a worker works on the object.
class IManyInteractState {
 public:
  virtual ~IManyInteractState() = default;
  // A tap came since the last call; reading clears it.
  virtual bool Tapping() = 0;
  // The bar failed or was completed: the work is over.
  virtual bool IsEndInteraction() const = 0;
};

}  // namespace Game::Entities::Interactable
