#pragma once
#include <string>

namespace Game::Managers::BoosterManager {

// One booster kind. The boosters belong to the level rules; the booster slots and the icon
// locator show them through this.
class IBooster {
 public:
  virtual ~IBooster() = default;
  // The name of the booster's icon: its BoosterType name.
  virtual std::string GetBoosterIcon() const = 0;
};

}  // namespace Game::Managers::BoosterManager
