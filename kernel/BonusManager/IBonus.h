#pragma once
#include <string>

namespace Game::Managers::BonusManager {

// One bonus kind. The bonuses belong to the level rules; the bonus slots and the icon locator
// show them through this.
class IBonus {
 public:
  virtual ~IBonus() = default;
  // The name of the bonus's icon: its BonusType name.
  virtual std::string GetBonusIcon() const = 0;
};

}  // namespace Game::Managers::BonusManager
