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
  // A worker's work has started the bar.
  virtual bool IsStarted() const = 0;
  // The player's taps filled the bar in time.
  virtual bool IsCompleted() const = 0;
  // The player's tap on the object while the bar runs.
  virtual void Tap() = 0;
  // The bar starts again from empty.
  virtual void ResetState() = 0;
};

}  // namespace Game::Entities::Interactable
