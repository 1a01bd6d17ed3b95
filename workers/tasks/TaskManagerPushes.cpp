// The orders that bypass the per-frame scan: fast, drop, re-drop and many-worker tasks.
#include <algorithm>
#include <cmath>

#include "kernel/Interactable/IDroppableTarget.h"
#include "kernel/Interactable/IInteractableTarget.h"
#include "kernel/Interactable/IWorkerHandlerProvider.h"
#include "kernel/Path/IPathGraph.h"
#include "kernel/Settings/BalanceSettings.h"
#include "kernel/Tasks/ITaskTarget.h"
#include "kernel/Tasks/Signals/TaskCreatedSignal.h"
#include "kernel/Tasks/Signals/TaskCreationFailedNotEnoughFreeWorkersSignal.h"
#include "kernel/Tasks/Signals/TaskCreationFailedNotEnoughResourcesSignal.h"
#include "kernel/Tasks/Signals/TaskCreationFailedNotEnoughWorkersSignal.h"
#include "kernel/Tasks/Signals/TaskCreationFailedPathBlockedSignal.h"
#include "kernel/Tasks/Signals/TaskRemovedSignal.h"
#include "kernel/Tasks/Task.h"
#include "kernel/Workers/IWorker.h"
#include "platform/core/GameObject.h"
#include "platform/di/SignalBus.h"
#include "rules/BuildingManager/BuildingManager.h"
#include "rules/BuildingManager/Interfaces/IResourceProviderBuilding.h"
#include "rules/ResourceManager/ResourceManager.h"
#include "workers/cancel/CancelCommandFactory.h"
#include "workers/tasks/TaskManager.h"
#include "workers/tasks/TaskTargetQueries.h"
#include "workers/tasks/WorkerManager.h"

namespace Game::Managers::TaskManager {

namespace {

using Entities::Enums::EHandleType;
using Entities::Enums::EWorkerStateExtention;
using Entities::Enums::EWorkerType;

bool IsBusy(const Entities::Workers::IWorker& worker) { return EWorkerStateExtention::IsBusy(worker.GetWorkerState()); }

// Takes what `gives` brings off the missing list, stack by stack.
void Subtract(std::vector<Entities::ResourceStack>& missing, const std::vector<Entities::ResourceStack>& gives) {
  // With 5 of a type missing, a give of 3 leaves 2, and a further give of 2 or more removes the
  // entry. A give of a type that is not missing changes nothing.
  for (const auto& give : gives) {
    for (auto it = missing.begin(); it != missing.end(); ++it) {
      if (it->ResourceType != give.ResourceType) continue;
      it->ResourceCount -= give.ResourceCount;
      // Erasing invalidates the iterator; the break that follows leaves the loop before it is
      // advanced.
      if (it->ResourceCount <= 0) missing.erase(it);
      break;
    }
  }
}

}  // namespace

// Refuses a duplicate silently and a lack of resources with a signal. An accepted task is
// announced first and queued second, so listeners run before _fastTasks holds it. No worker is
// chosen here.
bool TaskManager::TryPushFastTask(ITaskTarget& target) {
  if (!CheckTaskNotDuplicated(target)) return false;
  if (!CheckRequireResources(target)) {
    _signalBus.Fire(Signals::TaskCreationFailedNotEnoughResourcesSignal{&target, target.GetRequireResourceStack()});
    return false;
  }
  // The cost is recorded, never charged.
  auto task = std::make_shared<Task>(target, target.GetRequireResourceStack(), Now(), false, ETaskType::Sync, &_time);
  _signalBus.Fire(Signals::TaskCreatedSignal{task});
  _fastTasks.push_back(task);
  return true;
}

// Gives the target to this one worker at once. Refusals before the path checks are silent, and
// only a blocked way may fire a signal. On success the task goes into _manyWorkerTasks, where
// GetManyWorkerTask can also find it.
bool TaskManager::TryPushDropTask(ITaskTarget& target, IWorker& worker) {
  if (!dynamic_cast<Entities::Interactable::IDroppableTarget*>(&target) ||
      target.GetHandleType() != EHandleType::DragAndDrop)
    return false;
  // Being interactable and holding workers are optional abilities: a target without the interface
  // passes the test, and only one that has it can refuse.
  if (auto* interactable = dynamic_cast<Entities::Interactable::IInteractableTarget*>(&target);
      interactable && !interactable->IsInteractable())
    return false;
  if (auto* handler = dynamic_cast<Entities::Interactable::Interfaces::IWorkerHandlerProvider*>(&target);
      handler && handler->GetCurrentWorkerCount() == target.GetWorkerCount())
    return false;
  if (target.GetWorkerType() != worker.GetWorkerType()) return false;
  // The target must be connected both to the home of the Worker type and to the home of the
  // dropped worker's type; for a plain Worker the two are the same lookup.
  ITaskTarget* home = HomeOf(worker.GetWorkerType());
  ITaskTarget* main = HomeOf(EWorkerType::Worker);
  if (CheckPathAvailableFromBuild(target, main) && CheckPathAvailableFromBuild(target, home)) {
    auto task =
        std::make_shared<Task>(target, target.GetRequireResourceStack(), Now(), false, ETaskType::Sync, &_time);
    // The announcement comes before the worker is attached, and FirstWorkerAssigned is called
    // while the task does not yet hold this worker. The cancel command is made last, from a task
    // that is already assigned and running.
    _signalBus.Fire(Signals::TaskCreatedSignal{task});
    FirstWorkerAssigned(task);
    task->AssignWorker(worker);
    worker.RunTask(task);
    _manyWorkerTasks.push_back(task);
    _cancelCommandFactory.Create(target.GetCancelType(), worker, task);
    return true;
  }
  // The refusal signal needs a path to show, so it is sent only when both homes exist and both
  // ends have a waypoint (-1 means none). The path shown runs from the target to the worker's own
  // home, whichever check failed.
  if (!main || !home) return false;
  const int a = TargetWayPoint(target), b = _pathGraph.GetWayPointIndex(home->GetSceneObject());
  if (a == -1 || b == -1) return false;
  _signalBus.Fire(Signals::TaskCreationFailedPathBlockedSignal{&target, _pathGraph.SearchPath(a, b)});
  return false;
}

// Picks the worker itself and hands it to TryPushDropTask. Available workers come first; only when
// there are none are those of the right type with a task on another target considered.
bool TaskManager::TryPushRedropTask(ITaskTarget& target) {
  Workers candidates = CheckFreeWorkerAvailable(target, _workerManager.GetAllWorkers());
  if (candidates.empty()) {
    for (IWorker* worker : _workerManager.GetAllWorkers()) {
      if (worker->GetWorkerType() != target.GetWorkerType()) continue;
      // A worker already on this very target is left out, so a re-drop never pulls it off the work
      // being asked for.
      TaskPtr current = worker->GetCurrentTask();
      if (current && current->GetTarget() != &target) candidates.push_back(worker);
    }
  }
  // The nearest by path length, lengths less than a unit apart counting as equal: one scan in
  // candidate order, so of near-equal ones the earlier stays. (Differences are taken in double, so
  // an unreachable worker's largest length never overflows the comparison.)
  const Engine::Vec3 from = target.GetSceneObject().Position();
  IWorker* best = nullptr;
  double bestLength = 0;
  for (IWorker* worker : candidates) {
    const double length = _pathGraph.SearchPath(from, worker->GetSceneObject().Position()).Length();
    // Truncation makes the unit of tolerance: against a best of 5.0, a length of 4.3 gives -0.7,
    // which truncates to zero and loses, while 3.9 gives -1.1, which truncates to -1 and wins.
    if (!best || std::trunc(length - bestLength) < 0) {
      best = worker;
      bestLength = length;
    }
  }
  if (!best) return false;
  if (IsBusy(*best)) {
    // Taken off its task, which ends as finished with nothing given back, even when the drop is
    // then refused.
    if (TaskPtr current = best->GetCurrentTask()) SetTaskStatus(current, ETaskStatus::Finished);
    best->CancelTask();
  }
  // The drop's own conditions are tested only here, so a worker having been found does not yet
  // mean success.
  return TryPushDropTask(target, *best);
}

// Matches by the target's address and returns the first hit; null means no listed task is for this
// target.
TaskManager::TaskPtr TaskManager::GetManyWorkerTask(const ITaskTarget& target) const {
  for (const TaskPtr& task : _manyWorkerTasks)
    if (task->GetTarget() == &target) return task;
  return nullptr;
}

// Each successful call adds one worker. For a target wanting 3, the first call creates the task,
// the next two join it, and a fourth returns false while all three are still assigned. Candidates
// are narrowed by type, then by the way to the target, then by the way home, before
// GetPriorityWorker chooses.
bool TaskManager::TryPushManyWorkerTask(ITaskTarget& target) {
  TaskPtr task = GetManyWorkerTask(target);
  const int n = target.GetWorkerCount();
  const EWorkerType type = target.GetWorkerType();
  if (task && task->GetAssignedWorkersCount() >= n) return false;
  if (target.GetHandleType() != EHandleType::Tap) return false;
  // Two different refusals: this one for a worker type that is not available, the later one for
  // finding no candidate among the workers.
  if (!CheckWorkerTypeAvailable(target)) {
    _signalBus.Fire(Signals::TaskCreationFailedNotEnoughWorkersSignal{&target, type});
    return false;
  }
  Workers candidates = CheckFreeWorkerAvailableWithoutPrediction(target);
  // With nobody free, busy workers of the type stand in, Zarozido excepted. They still have to
  // pass the zero window in GetPriorityWorker, but keeping them lets the path checks report a
  // blocked way first.
  if (candidates.empty()) {
    for (IWorker* worker : _workerManager.GetAllWorkers())
      if (worker->GetWorkerType() == type && worker->GetWorkerType() != EWorkerType::Zarozido)
        candidates.push_back(worker);
  }
  if (candidates.empty()) {
    _signalBus.Fire(Signals::TaskCreationFailedNotEnoughFreeWorkersSignal{&target, type});
    return false;
  }
  const Workers reachable = CheckPathAvailableWithPrediction(target, candidates);
  if (reachable.empty()) return RefuseBlockedTowardsNearest(target, type);
  const Workers home = CheckBlockedPathHome(target, reachable);
  if (home.empty()) return RefuseBlockedTowardsHome(target, type);
  IWorker* worker = nullptr;
  if (task) {
    // Window 0: a busy worker counts only with nothing left to do.
    worker = _workerManager.GetPriorityWorker(type, 0, target, home);
    // Nobody can join now: the existing task carries on with the workers it has, and no signal is
    // sent.
    if (!worker) return false;
    FirstWorkerAssigned(task);
    task->AssignWorker(*worker);
    worker->RunTask(task);
  } else {
    // Resources are checked only when the task is created; a worker joining later does not ask for
    // them again.
    if (!CheckRequireResourcesWithPrediction(target)) {
      _signalBus.Fire(Signals::TaskCreationFailedNotEnoughResourcesSignal{&target, target.GetRequireResourceStack()});
      return false;
    }
    task = std::make_shared<Task>(target, target.GetRequireResourceStack(), Now(), false, ETaskType::Async, &_time);
    _signalBus.Fire(Signals::TaskCreatedSignal{task});
    worker = _workerManager.GetPriorityWorker(type, 0, target, home);
    if (!worker) {
      // Announced, then given up.
      task->SetStatus(ETaskStatus::Cancelled);
      _signalBus.Fire(Signals::TaskRemovedSignal{task});
      return false;
    }
    FirstWorkerAssigned(task);
    task->AssignWorker(*worker);
    worker->RunTask(task);
    _manyWorkerTasks.push_back(task);
  }
  // Reached by both branches, so each worker that joins gets a cancel command of its own.
  _cancelCommandFactory.Create(target.GetCancelType(), *worker, task);
  return true;
}

TaskManager::Workers TaskManager::CheckFreeWorkerAvailableWithoutPrediction(ITaskTarget& target) const {
  Workers result;
  for (IWorker* worker : _workerManager.GetAllWorkers())
    if (worker->GetWorkerType() == target.GetWorkerType() && !IsBusy(*worker)) result.push_back(worker);
  return result;
}

// Starts from what is short now and takes off what should arrive within the current prediction
// time. With 5 missing, a task about to give 3 and a provider about to give 2 empty the list, and
// the answer is true. Only _tasks is scanned, not the fast or many-worker lists.
bool TaskManager::CheckRequireResourcesWithPrediction(ITaskTarget& target) const {
  std::vector<Entities::ResourceStack> missing = _resourceManager.GetNotEnoughResources(target.GetRequireResourceStack());
  for (const TaskPtr& task : _tasks) {
    const auto& workers = task->GetAssignedWorkers();
    // A task counts only when its slowest worker is strictly inside the window; all_of is also
    // true for a task with no workers assigned.
    const bool soon = std::all_of(workers.begin(), workers.end(), [&](IWorker* w) {
      return w->GetLastTimeCurrentTask() < _currentPredictionTime;
    });
    ITaskTarget* other = task->GetTarget();
    if (!soon || !other) continue;
    if (const auto* settings = CurrentStateSettingsOf(*other)) Subtract(missing, settings->Give);
  }
  // Providers are held to the same strict limit: one with exactly the window left does not count.
  for (auto* provider : _buildingManager.GetResourceProvider())
    if (provider->GetLastTime() < _currentPredictionTime) Subtract(missing, provider->GetGiveResources());
  return missing.empty();
}

}  // namespace Game::Managers::TaskManager
