#pragma once
#include <string>

#include "kernel/BoosterManager/BoosterPlayerSettings.h"

namespace Game::Managers::BoosterManager {

// One booster kind: the player's record, the authored rules and the choice for the next level
// start. The boosters belong to the level rules; the booster slots and the icon locator show them
// through this.
class IBooster {
 public:
  virtual ~IBooster() = default;
  virtual BoosterPlayerSettings& Settings() = 0;
  virtual const BoosterBalanceSettings& BalanceSettings() const = 0;
  // Spends one when selected (and clears the choice); nothing otherwise.
  virtual void Apply() = 0;
  virtual void Select() = 0;
  virtual void Unselect() = 0;
  // The name of the booster's icon: its BoosterType name.
  virtual std::string GetBoosterIcon() const = 0;
  virtual bool IsSelected() const = 0;
};

}  // namespace Game::Managers::BoosterManager
