#pragma once
#include <string>

namespace Game::Managers::GoalManager {

// One goal of a level. The goals themselves belong to the level rules; the interface, the effects
// and the icon locator show them through this.
class IGoal {
 public:
  virtual ~IGoal() = default;
  // The name of the goal's icon in the interface atlas.
  virtual std::string GetGoalIcon() const = 0;
};

}  // namespace Game::Managers::GoalManager
