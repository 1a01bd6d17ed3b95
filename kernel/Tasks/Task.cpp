/*
 * Keeps a task's target, assigned workers and status. The target is held as a plain pointer beside
 * an engine handle, and the handle decides whether the pointer may still be given out.
 */
#include "kernel/Tasks/Task.h"

#include <algorithm>

#include "kernel/Tasks/ITaskTarget.h"
#include "kernel/Workers/IWorker.h"
#include "platform/core/Time.h"

namespace Game::Managers::TaskManager {

Task::Task(ITaskTarget& target, std::vector<Entities::ResourceStack> borrowedResources, float createTime,
           bool ignoreCancel, ETaskType type, const Engine::ITime* clock)
    : _borrowedResources(std::move(borrowedResources)),
      _createTime(createTime),
      _target(&target),
      _type(type),
      _ignoreCancel(ignoreCancel),
      _clock(clock) {
  // Just one of the two handles is set: the component when the target is one, otherwise its scene
  // object.
  if (auto* component = dynamic_cast<Engine::Component*>(&target)) _targetComponent = component;
  else _targetObject = &target.GetSceneObject();
}

bool Task::TryDeleteAssignedWorker(IWorker& worker) {
  auto it = std::find(_assignedWorkers.begin(), _assignedWorkers.end(), &worker);
  if (it == _assignedWorkers.end()) return false;
  _assignedWorkers.erase(it);
  return true;
}

float Task::GetTotalMultiplier() const {
  float best = 0;
  bool any = false;
  for (IWorker* worker : _assignedWorkers) {
    const float m = worker->GetInteractMultiplier();
    // The result is the highest multiplier, not a sum: 1 and 1.5 give 1.5. The flag lets the first
    // worker's value count even when it is below zero; no workers give 0.
    if (!any || m > best) best = m;
    any = true;
  }
  return best;
}

ITaskTarget* Task::GetTarget() const {
  if (_targetComponent.Id().IsNull() && _targetObject.Id().IsNull()) return nullptr;
  // The handle set at construction is the one asked.
  const bool alive = _targetComponent.Id().IsNull() ? _targetObject.IsAlive() : _targetComponent.IsAlive();
  return alive ? _target : nullptr;
}

void Task::SetStatus(ETaskStatus status) {
  _status = status;
  // Setting Running again restarts this time; other statuses leave it as it was.
  if (status == ETaskStatus::Running && _clock) _runningTime = static_cast<float>(_clock->RealtimeSinceStartup());
}

}  // namespace Game::Managers::TaskManager
