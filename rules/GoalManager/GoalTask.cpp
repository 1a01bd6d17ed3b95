/*
 * Tracks which objects of a goal still need work by listening to task status signals. The full
 * target list stays fixed while a second list of open targets shrinks; counts, completion and the
 * per-target checks read from these two. When a finished task's object matches an open target,
 * that target is removed and a progress signal goes out. Dispose ends the listening.
 */
#include "rules/GoalManager/GoalTask.h"

#include <algorithm>

#include "kernel/GoalManager/IGoalTarget.h"
#include "kernel/Interactable/IStateController.h"
#include "kernel/Tasks/ITaskTarget.h"
#include "kernel/Tasks/Signals/TaskStatusChangedSignal.h"
#include "kernel/Tasks/Task.h"
#include "platform/di/SignalBus.h"
#include "rules/GoalManager/Signals/GoalProgressUpdated.h"

namespace Game::Managers::GoalManager {

using TaskManager::ETaskStatus;
using TaskManager::Signals::TaskStatusChangedSignal;

GoalTask::GoalTask(std::vector<IGoalTarget*> goalTargets, std::string icon, DI::SignalBus& signalBus)
    : _goalTargets(std::move(goalTargets)),
      _currentGoalTargets(_goalTargets),
      _icon(std::move(icon)),
      _signalBus(signalBus) {
  _taskStatusChanged = _signalBus.Subscribe<TaskStatusChangedSignal>(
      [this](const TaskStatusChangedSignal& s) { OnTaskStatusChanged(s); });
}

bool GoalTask::IsCompleteTarget(const IGoalTarget* target) const {
  // Absence from the open list is the test, so a target that was never in the goal also reads as
  // complete; HasTarget tells the two apart.
  return std::find(_currentGoalTargets.begin(), _currentGoalTargets.end(), target) == _currentGoalTargets.end();
}

bool GoalTask::HasTarget(const IGoalTarget* target) const {
  return std::find(_goalTargets.begin(), _goalTargets.end(), target) != _goalTargets.end();
}

void GoalTask::Dispose() { _taskStatusChanged.Unsubscribe(); }

void GoalTask::OnTaskStatusChanged(const TaskStatusChangedSignal& signal) {
  if (signal.ETaskStatus != ETaskStatus::Finished || !signal.Task) return;
  // A task whose object is gone counts for nothing.
  if (!signal.Task->GetTarget()) return;
  TaskManager::ITaskTarget& taskTarget = *signal.Task->GetTarget();
  const Engine::GameObject* worked = &taskTarget.GetSceneObject();
  // An object counts only once its work is done: a finished task that leaves it with states to go
  // passes it over.
  const auto* controller = dynamic_cast<const Entities::Interactable::IStateController*>(&taskTarget);
  for (IGoalTarget* target : _currentGoalTargets) {
    if (!target || &target->GetGameObject() != worked) continue;
    if (!controller || !controller->IsLastState()) continue;
    // Equal entries go together: a target listed twice lowers the count by two. The erase
    // invalidates the loop's iterators, so the method returns without another step.
    std::erase(_currentGoalTargets, target);
    _signalBus.Fire(Signals::GoalProgressUpdated{this});
    return;
  }
}

}  // namespace Game::Managers::GoalManager
