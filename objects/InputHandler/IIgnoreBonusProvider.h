#pragma once

namespace Game::Entities::Interactable::Interfaces {

// A controller that alone decides whether the hammer can be used on its object.
class IIgnoreBonusProvider {
 public:
  virtual ~IIgnoreBonusProvider() = default;
  virtual bool IsIgnoreHammerBonus() = 0;
};

}  // namespace Game::Entities::Interactable::Interfaces
