#pragma once

namespace Game::Managers::BonusManager {

// An object the hammer can finish (the objects implement it).
class IHammerBonusProvider {
 public:
  virtual ~IHammerBonusProvider() = default;
  // The object takes the hammer now, and a worker path to it exists.
  virtual bool IsAvailableBonus() = 0;
  virtual void ApplyHammerBonus(float multiplier) = 0;
};

}  // namespace Game::Managers::BonusManager
