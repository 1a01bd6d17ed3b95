#pragma once
#include <string>
#include <vector>

#include "kernel/GoalManager/IGoal.h"
#include "platform/di/IDisposable.h"
#include "platform/di/Subscription.h"

namespace DI {
class SignalBus;
}
namespace Game::Managers::TaskManager::Signals {
struct TaskStatusChangedSignal;
}

namespace Game::Managers::GoalManager {

// The work on a set of objects must be finished: an object counts once a task on it finishes with
// the object in its last state.
class GoalTask final : public IGoal, public DI::IDisposable {
 public:
  GoalTask(std::vector<IGoalTarget*> goalTargets, std::string icon, DI::SignalBus& signalBus);

  int GetTotalCount() const override { return static_cast<int>(_goalTargets.size()); }
  int GetCurrentCount() const override { return static_cast<int>(_currentGoalTargets.size()); }
  bool IsComplete() const override { return _currentGoalTargets.empty(); }
  bool IsCompleteTarget(const IGoalTarget* target) const override;
  bool HasTarget(const IGoalTarget* target) const override;
  std::vector<IGoalTarget*> GetGoalTargets() const override { return _goalTargets; }
  std::string GetGoalIcon() const override { return _icon; }
  std::string GetId() const override { return _icon; }

  void Dispose() override;

 private:
  void OnTaskStatusChanged(const TaskManager::Signals::TaskStatusChangedSignal& signal);

  std::vector<IGoalTarget*> _goalTargets;
  std::vector<IGoalTarget*> _currentGoalTargets;
  std::string _icon;
  DI::SignalBus& _signalBus;
  DI::Subscription _taskStatusChanged;
};

}  // namespace Game::Managers::GoalManager
