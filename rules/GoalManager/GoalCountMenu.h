/*
 * Gives menu scenes an IGoal built from the same four values as GoalCount, but without the
 * resource stock or the signal bus, so nothing it reports changes after construction.
 */
#pragma once
#include <string>
#include <vector>

#include "kernel/GoalManager/IGoal.h"
#include "kernel/Interfaces/ResourceStack.h"

namespace Game::Managers::GoalManager {

// A count goal as the menus show it: nothing collected yet, and it never counts.
class GoalCountMenu final : public IGoal {
 public:
  GoalCountMenu(std::vector<IGoalTarget*> goalTargets, int count, Entities::Enums::EResourceType resourceType,
                std::string icon)
      : _count(count), _resourceType(resourceType), _icon(std::move(icon)), _goalTargets(std::move(goalTargets)) {}

  int GetTotalCount() const override { return _count; }
  // Stays 0, as nothing writes the field. GoalCount returns the units still missing from this
  // method, so the two numbers do not mean the same.
  int GetCurrentCount() const override { return _currentCount; }
  // Compares upwards, while GoalCount is met at 0: a count of 5 gives 0 >= 5, false, and a count
  // of 0 gives true.
  bool IsComplete() const override { return _currentCount >= _count; }
  bool IsCompleteTarget(const IGoalTarget*) const override { return false; }
  bool HasTarget(const IGoalTarget*) const override { return false; }
  std::vector<IGoalTarget*> GetGoalTargets() const override { return _goalTargets; }
  std::string GetGoalIcon() const override { return _icon; }
  std::string GetId() const override { return _icon; }
  Entities::Enums::EResourceType GetResourceType() const { return _resourceType; }

 private:
  int _count;
  int _currentCount = 0;
  Entities::Enums::EResourceType _resourceType;
  std::string _icon;
  std::vector<IGoalTarget*> _goalTargets;
};

}  // namespace Game::Managers::GoalManager
