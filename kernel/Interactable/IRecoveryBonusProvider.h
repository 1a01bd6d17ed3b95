#pragma once

namespace Game::Entities::Interactable::Interfaces {

// Takes the quick-recovery bonus's speed factor (1 when it ends).
class IRecoveryBonusProvider {
 public:
  virtual ~IRecoveryBonusProvider() = default;
  virtual void SetSpeedMultiplier(float multiplier) = 0;
  // Whether the factor was taken.
  virtual bool TrySetSpeedMultiplier(float multiplier) = 0;
};

}  // namespace Game::Entities::Interactable::Interfaces
