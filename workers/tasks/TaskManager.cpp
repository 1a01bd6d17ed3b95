/*
 * Turns orders on level objects into tasks and moves them between lists until they end. An order
 * that passes the checks is charged to the stock and put in _tasks. The scan then gives it workers
 * one at a time or, when the chosen worker is busy or cut off, parks it with that worker in
 * _waitingTasks, from where it comes back to _tasks once the worker starts. Cancelling marks a
 * task and hands back its stacks; a later Tick takes it off its list and fires the removal signal.
 * Worker filters and blocked-path forecasts share one time window, _currentPredictionTime.
 */
#include "workers/tasks/TaskManager.h"

#include <algorithm>
#include <cmath>

#include "kernel/Interactable/IInteractableTarget.h"
#include "kernel/Interactable/ISwitchingBuilding.h"
#include "kernel/Interfaces/IPathBlockedProvider.h"
#include "kernel/Path/IPathGraph.h"
#include "kernel/Path/Signals/PathChangedSignal.h"
#include "kernel/Path/WayPoint.h"
#include "kernel/Settings/BalanceSettings.h"
#include "kernel/Tasks/ITaskTarget.h"
#include "kernel/Tasks/Signals/TaskCreatedSignal.h"
#include "kernel/Tasks/Signals/TaskCreationFailedNotEnoughFreeWorkersSignal.h"
#include "kernel/Tasks/Signals/TaskCreationFailedNotEnoughResourcesSignal.h"
#include "kernel/Tasks/Signals/TaskCreationFailedNotEnoughWorkersSignal.h"
#include "kernel/Tasks/Signals/TaskCreationFailedPathBlockedSignal.h"
#include "kernel/Tasks/Signals/TaskFirstWorkerAssignedSignal.h"
#include "kernel/Tasks/Signals/TaskRemovedSignal.h"
#include "kernel/Tasks/Signals/TaskStatusChangedSignal.h"
#include "kernel/Tasks/Task.h"
#include "kernel/Workers/IWorker.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/di/SignalBus.h"
#include "rules/BuildingManager/BuildingManager.h"
#include "rules/BuildingManager/Interfaces/IResourceProviderBuilding.h"
#include "rules/BuildingManager/Interfaces/IWorkerProviderBuilding.h"
#include "rules/ResourceManager/ResourceManager.h"
#include "services/SocialPlatform/Signals/AchievementProgressedSignal.h"
#include "workers/cancel/CancelCommandFactory.h"
#include "workers/tasks/Signals/TaskManagerRegisterSignal.h"
#include "workers/tasks/TaskTargetQueries.h"
#include "workers/tasks/WorkerManager.h"
#include "workers/tasks/WorkerWayPoint.h"

namespace Game::Managers::TaskManager {

namespace {

using Entities::Enums::EHandleType;
using Entities::Enums::EResourceEffectType;
using Entities::Enums::EResourceType;
using Entities::Enums::EWorkerStateExtention;
using Entities::Enums::EWorkerType;
using Entities::Interactable::IInteractableTarget;
using PathService::Path;
using EPathStatus = PathService::Path::EPathStatus;

bool IsBusy(const Entities::Workers::IWorker& worker) { return EWorkerStateExtention::IsBusy(worker.GetWorkerState()); }

// Not yet running: only these are offered workers or re-checked when paths change.
bool IsOpenStatus(ETaskStatus status) {
  return status == ETaskStatus::Pending || status == ETaskStatus::Preparing || status == ETaskStatus::WaitingOthers;
}

// WaitingCancel is not an ended status, so a task in that state stays in its list until its status
// changes again or its object is gone.
bool IsEnded(ETaskStatus status) { return status == ETaskStatus::Finished || status == ETaskStatus::Cancelled; }

// The objects attached to the path's inner waypoints (every one but the first and the last), in path
// order, each waypoint's in attachment order.
std::vector<Engine::GameObject*> InnerObjects(const Path& path) {
  std::vector<Engine::GameObject*> objects;
  // Written as i + 1 < size because size() - 1 would wrap round on an empty path. Five waypoints
  // give indexes 1, 2 and 3; two or fewer give nothing.
  for (size_t i = 1; i + 1 < path.WayPoints.size(); ++i)
    for (const auto& attached : path.WayPoints[i]->GetSceneObjects())
      if (attached) objects.push_back(attached.Get());
  return objects;
}

// Matches by pointer identity and keeps the order of the rest; a task not in the list is ignored.
// Callers pass their own shared_ptr copy, because a reference into the list would name another
// element, or none, after the erase.
template <typename List>
void EraseTask(List& list, const std::shared_ptr<Task>& task) {
  auto it = std::find(list.begin(), list.end(), task);
  if (it != list.end()) list.erase(it);
}

}  // namespace

// The collaborators are kept as references, so they must outlive the manager. The window starts at
// its full length, which means prediction is on until DisablePrediction is called.
TaskManager::TaskManager(WorkerManager::WorkerManager& workerManager, PathService::IPathGraph& pathGraph,
                         BuildingManager::BuildingManager& buildingManager, DI::SignalBus& signalBus,
                         CancelManager::CancelCommandFactory& cancelCommandFactory,
                         ResourceManager::ResourceManager& resourceManager, float predictionTimeForNewTask,
                         const Engine::ITime& time, Engine::ILog& log)
    : _buildingManager(buildingManager),
      _cancelCommandFactory(cancelCommandFactory),
      _pathGraph(pathGraph),
      _predictionTimeForNewTask(predictionTimeForNewTask),
      _resourceManager(resourceManager),
      _signalBus(signalBus),
      _workerManager(workerManager),
      _currentPredictionTime(predictionTimeForNewTask),
      _time(time),
      _log(log) {}

void TaskManager::Initialize() {
  // Subscribed before the first signal is fired, so this manager is among the listeners of that
  // signal. The callback captures this, so the subscription must not outlive the object.
  _pathChanged = _signalBus.Subscribe<PathService::Signals::PathChangedSignal>([this] { OnPathChanged(); });
  // Every path listener works out its state once at the start.
  _signalBus.Fire(PathService::Signals::PathChangedSignal{});
  _signalBus.Fire(Signals::TaskManagerRegisterSignal{this});
}

void TaskManager::Dispose() { _pathChanged.Unsubscribe(); }

// The window is the longest time a busy worker may still need and yet count as available for a new
// order. At 0 a busy worker passes only if its GetLastTimeCurrentTask() is 0 or less.
void TaskManager::EnablePrediction() { _currentPredictionTime = _predictionTimeForNewTask; }
void TaskManager::DisablePrediction() { _currentPredictionTime = 0; }

// Create and running times of tasks are compared with this value in TryCancelTask, so all of them
// have to come from the same clock.
float TaskManager::Now() const { return static_cast<float>(_time.RealtimeSinceStartup()); }

// ---------------------------------------------------------------------------------------------------
// Ordinary orders

bool TaskManager::TryPushTask(ITaskTarget& target, bool ignoreCancel) {
  // This call also fires the refusal signal, so a caller that gets false has nothing left to
  // report.
  if (!CheckAbilityCreateTask(target)) return false;
  std::vector<Entities::ResourceStack> borrowed = target.GetRequireResourceStack();
  // A building takes one toolbox in place of its whole cost whenever the stock has one.
  if (HasToolBoxFor(target)) borrowed = {{1, EResourceType::ToolBox, EResourceEffectType::ToolBox}};
  // The task keeps the list that is really taken from the stock, since a cancel pushes exactly
  // that list back. A building costing 30 of one resource and 10 of another, ordered with a
  // toolbox in stock, borrows one toolbox, and a cancel returns one toolbox rather than the 30 and
  // 10.
  auto task = std::make_shared<Task>(target, borrowed, Now(), ignoreCancel, ETaskType::Sync, &_time);
  _signalBus.Fire(Signals::TaskCreatedSignal{task});
  _resourceManager.Pop(borrowed);
  _tasks.push_back(task);
  _signalBus.Fire(SocialPlatform::Signals::AchievementProgressedSignal{"workers_tasks_1000", 1});
  return true;
}

bool TaskManager::HasToolBoxFor(ITaskTarget& target) const {
  // Both conditions are needed: an order on something that is not a building pays its normal cost
  // even with toolboxes in stock.
  return dynamic_cast<BuildingManager::Interfaces::IBuilding*>(&target) &&
         _resourceManager.HasResource(EResourceType::ToolBox, 1);
}

// The checks run in a fixed order and the first failure decides which signal is fired, so moving
// one changes what the player is told. A duplicate order, a target that is not interactable and
// one whose light is not available are refused without a signal.
bool TaskManager::CheckAbilityCreateTask(ITaskTarget& target) {
  const int n = target.GetWorkerCount();
  const EWorkerType type = target.GetWorkerType();
  if (!CheckTaskNotDuplicated(target)) return false;
  auto* interactable = dynamic_cast<IInteractableTarget*>(&target);
  if (!interactable) {
    // Every object that takes orders is an interactable one; anything else is an authoring fault.
    _log.ErrorF("TaskManager: {} takes orders but is no interactable object; the order is refused",
                target.GetSceneObject().Path());
    return false;
  }
  if (!interactable->IsLightAvailable()) return false;
  if (!CheckWorkerTypeAvailable(target)) {
    _signalBus.Fire(Signals::TaskCreationFailedNotEnoughWorkersSignal{&target, type});
    return false;
  }
  Workers candidates = CheckFreeWorkerAvailable(target, _workerManager.GetAllWorkers());
  // Too few workers free within the window does not refuse the order: the list is rebuilt from all
  // workers of the type, busy or not, and the order can later wait for one of them. With n = 1 and
  // two workers busy for long, the first list has 0 entries and the second 2, so the order goes
  // on. With n = 2 and one such worker, 1 < 2 and it is refused. Zarozido workers are left out of
  // the second list, so orders for them need enough workers from the first.
  if (static_cast<int>(candidates.size()) < n) {
    candidates.clear();
    for (IWorker* worker : _workerManager.GetAllWorkers())
      if (worker->GetWorkerType() == type && worker->GetWorkerType() != EWorkerType::Zarozido)
        candidates.push_back(worker);
    if (static_cast<int>(candidates.size()) < n) {
      _signalBus.Fire(Signals::TaskCreationFailedNotEnoughFreeWorkersSignal{&target, type});
      return false;
    }
  }
  const Workers reachable = CheckPathAvailableWithPrediction(target, candidates);
  if (reachable.empty()) return RefuseBlockedTowardsNearest(target, type);
  const Workers home = CheckBlockedPathHome(target, reachable);
  // For a target that is not a switching building the list comes back unchanged, so this is also
  // the test that enough workers can reach the object. With n = 2 and one reachable worker, the
  // empty test above passes and the order is refused here.
  if (static_cast<int>(home.size()) < n) return RefuseBlockedTowardsHome(target, type);
  // The stock is tested after workers and paths, so a missing resource is reported only for an
  // order that could otherwise be carried out. A toolbox makes up for a missing cost.
  if (!CheckRequireResources(target) && !HasToolBoxFor(target)) {
    _signalBus.Fire(Signals::TaskCreationFailedNotEnoughResourcesSignal{&target, target.GetRequireResourceStack()});
    return false;
  }
  if (interactable->IsPathAvailable()) return true;
  // The object says its own way is closed: show the way to the nearest free worker, open or not.
  IWorker* nearest = _workerManager.GetNearestWorker(type, target.GetSceneObject().Position());
  if (!nearest) return false;
  const int a = TargetWayPoint(target), b = WorkerWayPoint(*nearest);
  if (a == -1 || b == -1) return false;
  _signalBus.Fire(Signals::TaskCreationFailedPathBlockedSignal{&target, _pathGraph.SearchPath(a, b)});
  return false;
}

bool TaskManager::RefuseBlockedTowardsNearest(ITaskTarget& target, EWorkerType workerType) {
  IWorker* nearest = _workerManager.GetNearestWorker(workerType, target.GetSceneObject().Position());
  // No free worker to draw the blocked path to.
  if (!nearest) return false;
  const int a = TargetWayPoint(target), b = WorkerWayPoint(*nearest);
  if (a == -1 || b == -1) return false;
  Path path = _pathGraph.SearchPath(a, b);
  // Only a path that is really blocked is shown. If the search to the nearest worker ends as Ok or
  // NotFound, the order is still refused but no signal is fired.
  if (path.PathStatus != EPathStatus::Blocked) return false;
  _signalBus.Fire(Signals::TaskCreationFailedPathBlockedSignal{&target, std::move(path)});
  return false;
}

// Draws the path from the object to the building of the worker type and fires the signal whatever
// the status of that path. Without such a building, or without a waypoint at either end, the
// refusal is silent.
bool TaskManager::RefuseBlockedTowardsHome(ITaskTarget& target, EWorkerType workerType) {
  auto* home = _buildingManager.GetBuildingForWorkerType(workerType);
  if (!home) return false;
  const int a = TargetWayPoint(target), b = _pathGraph.GetWayPointIndex(home->GetSceneObject());
  if (a == -1 || b == -1) return false;
  _signalBus.Fire(Signals::TaskCreationFailedPathBlockedSignal{&target, _pathGraph.SearchPath(a, b)});
  return false;
}

// Status is not looked at, so a finished or cancelled order still blocks a new one on the same
// object until Tick has removed it. Fast and many-worker tasks are not considered.
bool TaskManager::CheckTaskNotDuplicated(ITaskTarget& target) const {
  for (const TaskPtr& task : _tasks)
    if (task->GetTarget() == &target) return false;
  for (const auto& [worker, task] : _waitingTasks)
    if (task->GetTarget() == &target) return false;
  return true;
}

bool TaskManager::CheckWorkerTypeAvailable(ITaskTarget& target) const {
  return _workerManager.GetWorker(target.GetWorkerType()) != nullptr;
}

// Keeps idle workers of the right type and busy ones that will be done within the window. A busy
// worker is dropped if a waiting task is already keyed to it or if it is blocked; an idle one is
// taken without those two tests.
TaskManager::Workers TaskManager::CheckFreeWorkerAvailable(ITaskTarget& target, const Workers& workers) const {
  Workers result;
  for (IWorker* worker : workers) {
    if (!worker || worker->GetWorkerType() != target.GetWorkerType()) continue;
    if (!IsBusy(*worker)) {
      result.push_back(worker);
      continue;
    }
    // Inclusive, unlike the test for a blocker's workers: with a window of 2, a worker with
    // exactly 2 left passes here, while a blocker's worker with 2 left fails AllWorkersDoneWithin.
    if (!(worker->GetLastTimeCurrentTask() <= _currentPredictionTime)) continue;
    const bool promised = std::any_of(_waitingTasks.begin(), _waitingTasks.end(),
                                      [&](const auto& pair) { return pair.first == worker; });
    if (promised || worker->IsWorkerBlocked()) continue;
    result.push_back(worker);
  }
  return result;
}

// Works on all workers of the level. Unlike the overload that takes a list, it does not ask
// whether a busy worker is blocked.
TaskManager::Workers TaskManager::CheckFreeWorkerAvailable(ITaskTarget& target) const {
  Workers result;
  for (IWorker* worker : _workerManager.GetAllWorkers()) {
    if (worker->GetWorkerType() != target.GetWorkerType()) continue;
    if (!IsBusy(*worker)) {
      result.push_back(worker);
      continue;
    }
    if (!(worker->GetLastTimeCurrentTask() <= _currentPredictionTime)) continue;
    const bool promised = std::any_of(_waitingTasks.begin(), _waitingTasks.end(),
                                      [&](const auto& pair) { return pair.first == worker; });
    if (!promised) result.push_back(worker);
  }
  return result;
}

bool TaskManager::AllWorkersDoneWithin(const Task& task) const {
  // Strict: a blocker's workers must be done before the window closes.
  return std::all_of(task.GetAssignedWorkers().begin(), task.GetAssignedWorkers().end(),
                     [&](IWorker* w) { return w->GetLastTimeCurrentTask() < _currentPredictionTime; });
}

// Searches _tasks alone. A blocker whose own order is still parked in _waitingTasks is therefore
// not found, and the way behind it does not count as about to open.
TaskManager::TaskPtr TaskManager::FindTaskOf(const ITaskTarget& target) const {
  for (const TaskPtr& task : _tasks)
    if (task->GetTarget() == &target) return task;
  return nullptr;
}

TaskManager::Workers TaskManager::CheckPathAvailableWithPrediction(ITaskTarget& target, const Workers& workers) const {
  Workers result;
  const int a = TargetWayPoint(target);
  for (IWorker* worker : workers) {
    if (!worker) continue;
    const int b = WorkerWayPoint(*worker);
    if (a == -1 || b == -1) continue;
    const Path path = _pathGraph.SearchPath(a, b);
    if (path.PathStatus == EPathStatus::Ok) {
      result.push_back(worker);
      continue;
    }
    if (path.PathStatus == EPathStatus::NotFound) continue;
    // Blocked: the way counts as open only behind one blocker at its far end whose order finishes
    // within the window; nothing may follow a blocker.
    Interfaces::IPathBlockedProvider* blocker = nullptr;
    Engine::GameObject* blockerObject = nullptr;
    bool dropped = false;
    // Objects that are no blockers are passed over until a blocker is met; after that any further
    // object rules the worker out. Inner objects [tree, gate], with the gate as blocker, go on to
    // the tests below; [gate, tree] is dropped at the tree.
    for (Engine::GameObject* object : InnerObjects(path)) {
      if (blocker) {
        dropped = true;
        break;
      }
      if (auto* provider = object->Get<Interfaces::IPathBlockedProvider>()) {
        blocker = provider;
        blockerObject = object;
      }
    }
    if (dropped || !blocker || !blocker->IsPathWillUnblocked()) continue;
    // The blocking object must itself be under order: the task is looked up through the
    // ITaskTarget on the same game object. Without that component, or without a task in _tasks,
    // the worker is left out.
    auto* blockerTarget = blockerObject->Get<ITaskTarget>();
    TaskPtr task = blockerTarget ? FindTaskOf(*blockerTarget) : nullptr;
    if (task && AllWorkersDoneWithin(*task)) result.push_back(worker);
  }
  return result;
}

// For a switching building a worker is kept only if the way from every attach waypoint to it is
// open, because one closed waypoint is enough to fail all_of. A building without attach waypoints
// accepts nobody. For other targets the input is returned as it is, null entries included. The
// scan uses the same filter to choose its candidates.
TaskManager::Workers TaskManager::CheckBlockedPathHome(ITaskTarget& target, const Workers& workers) const {
  auto* switching = dynamic_cast<Entities::Interactable::Interfaces::ISwitchingBuilding*>(&target);
  if (!switching) return workers;
  const auto attachWayPoints = switching->GetAttachWayPoints();
  Workers result;
  if (attachWayPoints.empty()) return result;
  for (IWorker* worker : workers) {
    if (!worker) continue;
    const int b = WorkerWayPoint(*worker);
    const bool open = std::all_of(attachWayPoints.begin(), attachWayPoints.end(), [&](PathService::WayPoint* wp) {
      const int a = _pathGraph.GetWayPointIndex(wp);
      return a != -1 && b != -1 && _pathGraph.SearchPath(a, b).PathStatus == EPathStatus::Ok;
    });
    if (open) result.push_back(worker);
  }
  return result;
}

bool TaskManager::CheckRequireResources(ITaskTarget& target) const {
  return _resourceManager.HasResources(target.GetRequireResourceStack());
}

// ---------------------------------------------------------------------------------------------------
// Path queries

int TaskManager::TargetWayPoint(ITaskTarget& target) const { return _pathGraph.GetWayPointIndex(target.GetSceneObject()); }

int TaskManager::WorkerWayPoint(IWorker& worker) const {
  return WorkerManager::GetWorkerWayPointIndex(_pathGraph, worker);
}

// Tests for -1 first, so the graph is never asked about an index that was not found.
bool TaskManager::IsOpen(int from, int to) const { return from != -1 && to != -1 && _pathGraph.IsPathOk(from, to); }

// Gives null both when there is no building for the type and when that building cannot take orders
// itself, since dynamic_cast passes a null pointer through.
ITaskTarget* TaskManager::HomeOf(EWorkerType workerType) const {
  return dynamic_cast<ITaskTarget*>(_buildingManager.GetBuildingForWorkerType(workerType));
}

namespace {
// The -1 for a missing building is the same value as for a missing waypoint, so IsOpen turns both
// into false.
int HomeWayPoint(PathService::IPathGraph& graph, BuildingManager::BuildingManager& buildings, EWorkerType type) {
  auto* home = buildings.GetBuildingForWorkerType(type);
  return home ? graph.GetWayPointIndex(home->GetSceneObject()) : -1;
}
}  // namespace

bool TaskManager::CheckPathAvailable(ITaskTarget& target, IWorker* worker) const {
  return worker && IsOpen(TargetWayPoint(target), WorkerWayPoint(*worker));
}

// Counts present openness only: a blocked path drops the worker even if the blocker is about to
// go, which CheckPathAvailableWithPrediction would allow.
TaskManager::Workers TaskManager::CheckPathAvailable(ITaskTarget& target, const Workers& workers) const {
  Workers result;
  const int a = TargetWayPoint(target);
  for (IWorker* worker : workers) {
    if (!worker) continue;
    const int b = WorkerWayPoint(*worker);
    if (a != -1 && b != -1 && _pathGraph.SearchPath(a, b).PathStatus == EPathStatus::Ok) result.push_back(worker);
  }
  return result;
}

// Asks about the way between the object and the building of its worker type, not about where any
// worker stands now. The two named variants below give the same answer.
bool TaskManager::CheckPathAvailable(ITaskTarget& target) const {
  return IsOpen(TargetWayPoint(target), HomeWayPoint(_pathGraph, _buildingManager, target.GetWorkerType()));
}
bool TaskManager::CheckWorkerPathAvailable(ITaskTarget& target) const { return CheckPathAvailable(target); }
bool TaskManager::CheckWorkerPathHomeAvailable(ITaskTarget& target) const { return CheckPathAvailable(target); }
// Uses the building of the Worker type whatever worker type the target asks for.
bool TaskManager::CheckWorkerPathAvailableForHero(ITaskTarget& target) const {
  return IsOpen(TargetWayPoint(target), HomeWayPoint(_pathGraph, _buildingManager, EWorkerType::Worker));
}
bool TaskManager::CheckPathHomeAvailable(ITaskTarget& target) const { return CheckWorkerPathAvailableForHero(target); }
// The target supplies only the worker type here; the way tested runs from the given waypoint to
// the home building, and the target's own position plays no part.
bool TaskManager::CheckPathAvailable(ITaskTarget& target, PathService::WayPoint& wayPoint) const {
  return IsOpen(_pathGraph.GetWayPointIndex(&wayPoint),
                HomeWayPoint(_pathGraph, _buildingManager, target.GetWorkerType()));
}

bool TaskManager::CheckPathAvailableFromBuild(ITaskTarget& target, ITaskTarget* home) const {
  if (!home) return false;
  const int a = TargetWayPoint(target), b = _pathGraph.GetWayPointIndex(home->GetSceneObject());
  if (a == -1 || b == -1) return false;
  const Path path = _pathGraph.SearchPath(a, b);
  if (path.PathStatus == EPathStatus::Ok) return true;
  if (path.PathStatus == EPathStatus::NotFound) return false;
  // Unlike the worker filter, the first blocker met decides and what follows it is not looked at.
  for (Engine::GameObject* object : InnerObjects(path)) {
    auto* blocker = object->Get<Interfaces::IPathBlockedProvider>();
    if (!blocker) continue;
    if (!blocker->IsPathWillUnblocked()) return false;
    auto* blockerTarget = object->Get<ITaskTarget>();
    TaskPtr task = blockerTarget ? FindTaskOf(*blockerTarget) : nullptr;
    return task && AllWorkersDoneWithin(*task);
  }
  // Reached when the path is blocked but no inner waypoint holds a blocker, for example when it
  // stands on the first or last waypoint, which InnerObjects leaves out.
  return false;
}

// ---------------------------------------------------------------------------------------------------
// Look-ups

TaskManager::TaskPtr TaskManager::GetTaskForTarget(const ITaskTarget& target) const {
  // An ended task is still returned until Tick removes it, so callers that act on the result have
  // to test its status, as both cancel methods do.
  if (TaskPtr task = FindTaskOf(target)) return task;
  for (const auto& [worker, task] : _waitingTasks)
    if (task->GetTarget() == &target) return task;
  return nullptr;
}

TaskManager::TaskPtr TaskManager::GetTaskForWorker(const IWorker& worker) const {
  auto has = [&](const TaskPtr& task) {
    const auto& assigned = task->GetAssignedWorkers();
    return std::find(assigned.begin(), assigned.end(), &worker) != assigned.end();
  };
  for (const TaskPtr& task : _tasks)
    if (has(task)) return task;
  // A waiting task is found through its assigned workers, never through the worker it waits for.
  for (const auto& [key, task] : _waitingTasks)
    if (has(task)) return task;
  return nullptr;
}

// Returns a copy, so the caller may keep or change it. Waiting and fast tasks are not part of it.
std::vector<TaskManager::TaskPtr> TaskManager::GetCurrentTasks() const {
  std::vector<TaskPtr> tasks = _tasks;
  tasks.insert(tasks.end(), _manyWorkerTasks.begin(), _manyWorkerTasks.end());
  return tasks;
}

// A many-worker task counts whatever its status, an ordinary one unless it is WaitingCancel. Tasks
// in _waitingTasks or _fastTasks are not counted, so the answer can be false while an order waits
// for its worker.
bool TaskManager::IsHaveAnyRunningTasks() const {
  return !_manyWorkerTasks.empty() || std::any_of(_tasks.begin(), _tasks.end(), [](const TaskPtr& task) {
           return task->GetStatus() != ETaskStatus::WaitingCancel;
         });
}

// ---------------------------------------------------------------------------------------------------
// The frame

void TaskManager::FirstWorkerAssigned(const TaskPtr& task) {
  // Has to be called before AssignWorker: afterwards the count is at least 1 and the signal would
  // not be fired. For an order with three workers it fires for the first and not for the other
  // two.
  if (task->GetAssignedWorkersCount() == 0) _signalBus.Fire(Signals::TaskFirstWorkerAssignedSignal{task});
}

void TaskManager::Tick() {
  // The scan comes first, so a task it parks in _waitingTasks is already looked at by the waiting
  // pass of the same frame.
  TickScan();
  TickWaiting();
  TickFast();
  TickManyWorker();
}

bool TaskManager::TickScan() {
  for (size_t i = 0; i < _tasks.size();) {
    // A copy of the shared_ptr, not a reference: the task must survive its removal from _tasks
    // below, as it is still passed to the signal.
    TaskPtr task = _tasks[i];
    ITaskTarget* target = task->GetTarget();
    if (!target && !IsEnded(task->GetStatus())) {
      // Its object is gone: taken as cancelled, refunded, its workers sent home; the dead object is
      // never touched.
      if (task->GetStatus() != ETaskStatus::WaitingCancel) _resourceManager.Push(task->GetBorrowedResources());
      task->SetStatus(ETaskStatus::Cancelled);
      const auto workers = task->GetAssignedWorkers();
      task->ClearAssignedWorkers();
      for (IWorker* worker : workers) worker->CancelTask();
    }
    // Each scan adds at most one worker to a task, so an order for three workers needs at least
    // three frames to fill up. Meanwhile the task stays in _tasks.
    if (target && IsOpenStatus(task->GetStatus()) && task->GetAssignedWorkersCount() < target->GetWorkerCount()) {
      const Workers candidates = CheckBlockedPathHome(*target, _workerManager.GetAllWorkers());
      IWorker* worker =
          _workerManager.GetPriorityWorker(target->GetWorkerType(), _currentPredictionTime, *target, candidates);
      // The chosen worker cannot start at once, so the task is parked with that worker, unless
      // another waiting task already has it; then the task stays in _tasks. Either way the scan
      // ends for this frame, and the later tasks are looked at in a following one.
      if (worker && (!CheckPathAvailable(*target, worker) || IsBusy(*worker))) {
        const bool promised = std::any_of(_waitingTasks.begin(), _waitingTasks.end(),
                                          [&](const auto& pair) { return pair.first == worker; });
        if (!promised) {
          EraseTask(_tasks, task);
          _waitingTasks.emplace_back(worker, task);
        }
        return false;
      }
      if (worker) Assign(task, *worker);
    }
    if (IsEnded(task->GetStatus())) {
      // Taken off the list before the signals, so a listener that looks up the object's order no
      // longer finds this one. The path signal follows because the end of an order may have
      // changed which ways are open. The scan stops here, as the list has shifted under the index.
      EraseTask(_tasks, task);
      _signalBus.Fire(Signals::TaskRemovedSignal{task});
      _signalBus.Fire(PathService::Signals::PathChangedSignal{});
      return true;
    }
    ++i;
  }
  return false;
}

void TaskManager::Assign(const TaskPtr& task, IWorker& worker) {
  FirstWorkerAssigned(task);
  task->AssignWorker(worker);
  worker.RunTask(task);
  // The target is fetched again and tested, because the cancel command needs its cancel type and
  // the object may be gone after RunTask.
  if (ITaskTarget* target = task->GetTarget()) _cancelCommandFactory.Create(target->GetCancelType(), worker, task);
}

void TaskManager::TickWaiting() {
  for (size_t j = 0; j < _waitingTasks.size(); ++j) {
    // Copies the pair, so worker and task remain usable after the entry is erased below.
    auto [worker, task] = _waitingTasks[j];
    ITaskTarget* target = task->GetTarget();
    if (!target && task->GetStatus() != ETaskStatus::Cancelled) {
      // Its object is gone: as a cancel, without touching it.
      if (task->GetStatus() != ETaskStatus::WaitingCancel) _resourceManager.Push(task->GetBorrowedResources());
      task->SetStatus(ETaskStatus::Cancelled);
      const auto workers = task->GetAssignedWorkers();
      task->ClearAssignedWorkers();
      for (IWorker* w : workers) w->CancelTask();
    }
    const ETaskStatus status = task->GetStatus();
    if (status == ETaskStatus::Cancelled) {
      _waitingTasks.erase(_waitingTasks.begin() + static_cast<std::ptrdiff_t>(j));
      _signalBus.Fire(Signals::TaskRemovedSignal{task});
      return;
    }
    // From here on target is not null: a task without an object was set to Cancelled above and has
    // left through that branch.
    if (!IsOpenStatus(status)) continue;
    const bool ready = (task->GetAssignedWorkersCount() > 0 || CheckRequireResources(*target)) && !IsBusy(*worker) &&
                       CheckPathAvailable(*target, worker);
    const bool dragAndDrop = target->GetHandleType() == EHandleType::DragAndDrop;
    if (!ready && !dragAndDrop) continue;
    if (dragAndDrop) {
      // The worker is taken whatever it does; an order it still has open ends as a re-drop ends it,
      // so no task stays running with its object locked.
      TaskPtr old = worker->GetCurrentTask();
      // The old order is ended as Finished and not through Cancel, so its borrowed stacks are not
      // given back. The test against task keeps the worker's new order from ending itself.
      if (old && old != task && (IsOpenStatus(old->GetStatus()) || old->GetStatus() == ETaskStatus::Running)) {
        SetTaskStatus(old, ETaskStatus::Finished);
        worker->CancelTask();
      }
    }
    FirstWorkerAssigned(task);
    task->AssignWorker(*worker);
    worker->RunTask(task);
    // Back in _tasks, where later scans can add the workers still missing and will remove the task
    // once it has ended.
    _tasks.push_back(task);
    // Searched again instead of erased at j, since the signals and worker calls above may have
    // changed the list.
    auto it = std::find_if(_waitingTasks.begin(), _waitingTasks.end(),
                           [&](const auto& pair) { return pair.second == task; });
    if (it != _waitingTasks.end()) _waitingTasks.erase(it);
    _cancelCommandFactory.Create(target->GetCancelType(), *worker, task);
    return;
  }
}

void TaskManager::TickFast() {
  // Finishes one pending task per frame and returns straight after the erase, which invalidates
  // the loop's iterators. The interaction is started before the task is marked Finished, and no
  // worker is assigned.
  for (const TaskPtr& entry : _fastTasks) {
    if (entry->GetStatus() != ETaskStatus::Pending) continue;
    TaskPtr task = entry;
    FirstWorkerAssigned(task);
    if (auto* interactable = dynamic_cast<IInteractableTarget*>(task->GetTarget())) interactable->OnInteractionStarted();
    task->SetStatus(ETaskStatus::Finished);
    EraseTask(_fastTasks, task);
    _signalBus.Fire(Signals::TaskRemovedSignal{task});
    return;
  }
}

void TaskManager::TickManyWorker() {
  for (const TaskPtr& entry : _manyWorkerTasks) {
    // A task whose object is gone is ended too; nothing is given back (see below).
    if (!IsEnded(entry->GetStatus()) && entry->GetTarget()) continue;
    TaskPtr task = entry;
    EraseTask(_manyWorkerTasks, task);
    // Drop and many-worker tasks never took their stacks from the stock, so a cancelled one gives
    // nothing back.
    _signalBus.Fire(Signals::TaskRemovedSignal{task});
    return;
  }
}

// ---------------------------------------------------------------------------------------------------
// Status and cancels

void TaskManager::SetTaskStatus(const TaskPtr& task, ETaskStatus status) {
  task->SetStatus(status);
  _signalBus.Fire(Signals::TaskStatusChangedSignal{task, status});
}

bool TaskManager::TryCancelTask(ITaskTarget& target, bool checkTime) {
  // This gate also holds back the cancels made by the path re-check; TryForceCancelTask does not
  // ask it.
  if (!_allowCancel) return false;
  TaskPtr task = GetTaskForTarget(target);
  if (task && task->IsIgnoreCancel()) return false;
  if (IWorker* held = nullptr; IsHoldingWorker(target, held)) {
    // A several-worker site lets its worker go; the order itself stays as it is.
    if (!held) return true;
    if (TaskPtr current = held->GetCurrentTask()) current->TryDeleteAssignedWorker(*held);
    held->CancelTask();
    return true;
  }
  // An order already over (finished, or called off in this frame) waits only for the per-frame pass to
  // take it away: cancelling it again would hand its cost back a second time.
  if (!task || IsEnded(task->GetStatus())) return false;
  const float now = Now();
  // Work not yet running is refused only within the first 0.1 seconds of a checked cancel: ordered
  // at 10.0, a try at 10.05 fails and one at 10.2 succeeds. For running work checkTime has no
  // effect. With an InteractionTime of 8 and a start at 20, a cancel at 23.9 is accepted and one
  // at 24 refused, as the limit is strict. A target without balance settings cannot be called off
  // while running.
  if (task->GetStatus() != ETaskStatus::Running) {
    if (checkTime && now - task->GetCreateTime() <= CancelTimeLock) return false;
  } else {
    // Running work can be called off during the first half of its nominal time only (real time).
    const auto* settings = BalanceSettingsOf(target);
    if (!settings || !(now - task->GetRunningTime() < settings->InteractionTime * 0.5f)) return false;
  }
  Cancel(task);
  return true;
}

bool TaskManager::TryForceCancelTask(ITaskTarget& target) {
  TaskPtr task = GetTaskForTarget(target);
  // Skips the time rules, but an order made with ignoreCancel is still refused, as is one already
  // ended, whose cost would otherwise be returned twice.
  if (!task || task->IsIgnoreCancel() || IsEnded(task->GetStatus())) return false;
  Cancel(task);
  return true;
}

void TaskManager::Cancel(const TaskPtr& task) {
  // A task the object has taken over keeps its stacks with the object.
  if (task->GetStatus() != ETaskStatus::WaitingCancel) _resourceManager.Push(task->GetBorrowedResources());
  SetTaskStatus(task, ETaskStatus::Cancelled);
  // Iterates over a copy, so a change to the task's own list during CancelTask does not disturb
  // the loop.
  const auto workers = task->GetAssignedWorkers();
  for (IWorker* worker : workers) worker->CancelTask();
  task->ClearAssignedWorkers();
}

void TaskManager::OnPathChanged() {
  // Both loops run over copies, because a cancel fires signals whose listeners may change the
  // lists. The cancels are checked ones, so orders that are too young, or that ignore cancels,
  // stay.
  const auto waiting = _waitingTasks;
  for (const auto& [worker, task] : waiting) {
    ITaskTarget* target = task->GetTarget();
    if (target && IsOpenStatus(task->GetStatus()) && !CheckWorkerPathHomeAvailable(*target)) TryCancelTask(*target, true);
  }
  const auto tasks = _tasks;
  // The objects that have a task in _tasks. Something standing in the way that is itself under
  // order is expected to go, so it does not cancel the orders behind it.
  std::vector<Engine::GameObject*> ordered;
  for (const TaskPtr& task : tasks)
    if (ITaskTarget* target = task->GetTarget()) ordered.push_back(&target->GetSceneObject());
  for (const TaskPtr& task : tasks) {
    ITaskTarget* target = task->GetTarget();
    if (!target || !IsOpenStatus(task->GetStatus()) || task->GetAssignedWorkersCount() > 0) continue;
    auto* home = _buildingManager.GetBuildingForWorkerType(target->GetWorkerType());
    if (!home) continue;
    Engine::GameObject& targetObject = target->GetSceneObject();
    Engine::GameObject& homeObject = home->GetSceneObject();
    const int a = _pathGraph.GetWayPointIndex(targetObject), b = _pathGraph.GetWayPointIndex(homeObject);
    if (a == -1 || b == -1) continue;
    const Path path = _pathGraph.SearchPath(a, b);
    if (path.PathStatus == EPathStatus::Ok) continue;
    // Closed by something that is not itself being ordered: the order cannot go ahead.
    bool closedByOther = false;
    // Looks at all waypoints, the ends included, and at every object on them other than the target
    // and the home, whether it is a blocker or not. If a rock closes the way to a tree, the tree's
    // order stays while the rock is under order too and is cancelled otherwise. A path without
    // waypoints finds nothing, so the order stays.
    for (auto* wayPoint : path.WayPoints)
      for (const auto& attached : wayPoint->GetSceneObjects()) {
        Engine::GameObject* object = attached.Get();
        if (!object || object == &targetObject || object == &homeObject) continue;
        if (std::find(ordered.begin(), ordered.end(), object) == ordered.end()) closedByOther = true;
      }
    if (closedByOther) TryCancelTask(*target, true);
  }
}

}  // namespace Game::Managers::TaskManager
