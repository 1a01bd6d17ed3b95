#pragma once

namespace Game::Entities::Interactable {

// A stage that counts down by itself; its object moves on or acts when the count ran out.
class ICooldownState {
 public:
  virtual ~ICooldownState() = default;
  virtual bool IsCompleted() const = 0;
  virtual bool IsProcess() const = 0;
};

}  // namespace Game::Entities::Interactable
