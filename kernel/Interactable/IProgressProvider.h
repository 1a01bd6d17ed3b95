#pragma once

namespace Game::Entities::Interactable::Interfaces {

// A stage whose work fills up as workers share it (the several-worker state).
class IProgressProvider {
 public:
  virtual ~IProgressProvider() = default;
  virtual float GetCurrentProgress() const = 0;
};

}  // namespace Game::Entities::Interactable::Interfaces
