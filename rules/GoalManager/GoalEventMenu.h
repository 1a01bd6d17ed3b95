/*
 * Gives menu scenes an IGoal built from the same event name, icon, count and targets as GoalEvent,
 * but without a signal bus, so it hears no events and its numbers stay as made.
 */
#pragma once
#include <string>
#include <vector>

#include "kernel/GoalManager/IGoal.h"

namespace Game::Managers::GoalManager {

// An event goal as the menus show it: every event still to come, and it never counts.
class GoalEventMenu final : public IGoal {
 public:
  GoalEventMenu(std::string goalEvent, std::string icon, int eventCount, std::vector<IGoalTarget*> goalTargets)
      : _goalEvent(std::move(goalEvent)),
        _eventCount(eventCount),
        _currentEventCount(eventCount),
        _icon(std::move(icon)),
        _goalTargets(std::move(goalTargets)) {}

  int GetTotalCount() const override { return _eventCount; }
  // Set to the full count and not lowered afterwards: a goal for 3 events keeps reading 3 missing.
  int GetCurrentCount() const override { return _currentEventCount; }
  // Tests the total, which here equals the number still missing, so only a count of 0 shows as
  // met.
  bool IsComplete() const override { return _eventCount == 0; }
  bool IsCompleteTarget(const IGoalTarget*) const override { return false; }
  bool HasTarget(const IGoalTarget*) const override { return false; }
  std::vector<IGoalTarget*> GetGoalTargets() const override { return _goalTargets; }
  std::string GetGoalIcon() const override { return _icon; }
  std::string GetId() const override { return _goalEvent; }

 private:
  std::string _goalEvent;
  int _eventCount;
  int _currentEventCount;
  std::string _icon;
  std::vector<IGoalTarget*> _goalTargets;
};

}  // namespace Game::Managers::GoalManager
