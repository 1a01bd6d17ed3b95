#pragma once
#include <string>
#include <vector>

namespace Game::Managers::GoalManager {

class IGoalTarget;

// One goal of a level. The goals themselves belong to the level rules; the interface, the effects
// and the icon locator show them through this.
class IGoal {
 public:
  virtual ~IGoal() = default;
  // The goal's full amount.
  virtual int GetTotalCount() const = 0;
  // What is still missing.
  virtual int GetCurrentCount() const = 0;
  virtual bool IsComplete() const = 0;
  virtual bool IsCompleteTarget(const IGoalTarget* target) const = 0;
  virtual bool HasTarget(const IGoalTarget* target) const = 0;
  // The objects the goal points at.
  virtual std::vector<IGoalTarget*> GetGoalTargets() const = 0;
  // The name of the goal's icon in the interface atlas.
  virtual std::string GetGoalIcon() const = 0;
  virtual std::string GetId() const = 0;
};

}  // namespace Game::Managers::GoalManager
