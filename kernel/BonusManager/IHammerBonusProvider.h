#pragma once
#include "platform/core/Math.h"

namespace Game::Managers::BonusManager {

// An object the hammer can finish (the objects implement it).
class IHammerBonusProvider {
 public:
  virtual ~IHammerBonusProvider() = default;
  // The object takes the hammer now, and a worker path to it exists.
  virtual bool IsAvailableBonus() = 0;
  // The strike: afterwards the object has finished its current work at once.
  virtual void ApplyHammerBonus(float multiplier) = 0;
  // The object is being struck, from the start of the hammer's animation to its end.
  virtual void SetApplyingBonus(bool /*flag*/) {}
  // Where the hammer icon stands over the object (world space).
  virtual Engine::Vec3 GetHammerBonusIconPosition() const { return {}; }
};

}  // namespace Game::Managers::BonusManager
