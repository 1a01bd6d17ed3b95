/*
 * Tracks how many events of one name are still to come and reads as met once that number is 0. The
 * number moves only through the bus subscription made in the constructor; the getters just read
 * it.
 */
#pragma once
#include <string>
#include <vector>

#include "kernel/GoalManager/IGoal.h"
#include "platform/di/IDisposable.h"
#include "platform/di/Subscription.h"

namespace DI {
class SignalBus;
}

namespace Game::Managers::GoalManager {

// `count` goal events of one name must happen (objects send them as they enter their goal state).
// Events beyond the count change nothing.
class GoalEvent final : public IGoal, public DI::IDisposable {
 public:
  GoalEvent(std::string goalEvent, std::string icon, int eventCount, std::vector<IGoalTarget*> goalTargets,
            DI::SignalBus& signalBus);

  int GetTotalCount() const override { return _eventCount; }
  // Events still missing, not events seen: a goal for 3 events that has had one returns 2.
  int GetCurrentCount() const override { return _currentEventCount; }
  bool IsComplete() const override { return _currentEventCount == 0; }
  bool IsCompleteTarget(const IGoalTarget*) const override { return false; }
  bool HasTarget(const IGoalTarget*) const override { return false; }
  std::vector<IGoalTarget*> GetGoalTargets() const override { return _goalTargets; }
  std::string GetGoalIcon() const override { return _icon; }
  // The event name serves as the id, so two goals waiting for the same event share it.
  std::string GetId() const override { return _goalEvent; }

  void Dispose() override;

 private:
  std::string _goalEvent;
  int _eventCount;
  int _currentEventCount;
  std::string _icon;
  std::vector<IGoalTarget*> _goalTargets;
  // Held by reference, so the bus has to outlive the goal.
  DI::SignalBus& _signalBus;
  DI::Subscription _goalEventSubscription;
};

}  // namespace Game::Managers::GoalManager
