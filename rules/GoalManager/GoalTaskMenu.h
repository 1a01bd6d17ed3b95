#pragma once
#include <string>
#include <vector>

#include "kernel/GoalManager/IGoal.h"

namespace Game::Managers::GoalManager {

// A task goal as the menus show it: every target still to do, and it never counts. Its targets
// may be empty places (null), one per object the level expects.
class GoalTaskMenu final : public IGoal {
 public:
  GoalTaskMenu(std::vector<IGoalTarget*> goalTargets, std::string icon)
      : _goalTargets(std::move(goalTargets)), _currentGoalTargets(_goalTargets), _icon(std::move(icon)) {}

  int GetTotalCount() const override { return static_cast<int>(_goalTargets.size()); }
  int GetCurrentCount() const override { return static_cast<int>(_currentGoalTargets.size()); }
  bool IsComplete() const override { return _currentGoalTargets.empty(); }
  bool IsCompleteTarget(const IGoalTarget*) const override { return false; }
  bool HasTarget(const IGoalTarget*) const override { return false; }
  std::vector<IGoalTarget*> GetGoalTargets() const override { return _goalTargets; }
  std::string GetGoalIcon() const override { return _icon; }
  std::string GetId() const override { return _icon; }

 private:
  std::vector<IGoalTarget*> _goalTargets;
  std::vector<IGoalTarget*> _currentGoalTargets;
  std::string _icon;
};

}  // namespace Game::Managers::GoalManager
