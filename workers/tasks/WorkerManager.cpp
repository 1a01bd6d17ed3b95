/*
 * Keeps the list of registered workers and answers who is present, free, nearest or soonest at a
 * place. Creating and listing are separate steps: CreateWorker only calls the factory, and a
 * worker appears in the queries once RegisterWorker has added it. The counting and finding queries
 * share Count and First, while the choosing ones search paths and compare lengths or times.
 * Workers that tie keep list order, the earlier one winning.
 */
#include "workers/tasks/WorkerManager.h"

#include <algorithm>

#include "kernel/Path/IPathGraph.h"
#include "kernel/Path/WayPoint.h"
#include "kernel/Tasks/ITaskTarget.h"
#include "kernel/Tasks/Task.h"
#include "kernel/Workers/IWorker.h"
#include "kernel/Workers/Signals/WorkerCreatedSignal.h"
#include "platform/core/GameObject.h"
#include "platform/di/SignalBus.h"
#include "workers/tasks/WorkerWayPoint.h"

namespace Game::Managers::WorkerManager {

namespace {

using Entities::Enums::EWorkerStateExtention;
using PathService::Path;

// Starting value for the searches below. They compare with a strict <, so a worker whose length or
// time equals it is never chosen.
constexpr float MaxTime = 3.4028235e38f;

bool IsBusy(const Entities::Workers::IWorker& worker) { return EWorkerStateExtention::IsBusy(worker.GetWorkerState()); }

}  // namespace

WorkerManager::WorkerManager(Entities::Workers::WorkerFacade::Factory* workerFactory,
                             PathService::IPathGraph& pathGraph, DI::SignalBus& signalBus)
    : _workerFactory(workerFactory), _pathGraph(pathGraph), _signalBus(signalBus) {}

// Works without a factory by returning null, and passes on the factory's own null when a worker
// cannot be made.
Entities::Workers::IWorker* WorkerManager::CreateWorker(EWorkerType workerType) {
  return _workerFactory ? _workerFactory->Create(workerType) : nullptr;
}

// Forgets the workers without destroying them; the list only refers to them.
void WorkerManager::Dispose() { _workers.clear(); }

void WorkerManager::RegisterWorker(IWorker& worker) {
  // The scene object is kept beside the worker because the queries test it before touching the
  // worker pointer. Register a worker once: a second entry would be counted too, and RemoveWorker
  // takes out only one.
  _workers.push_back({&worker, &worker.GetSceneObject()});
  // Fired after the entry is added, so a listener that queries the manager already finds the new
  // worker.
  _signalBus.Fire(Signals::WorkerCreatedSignal{&worker});
}

void WorkerManager::RemoveWorker(IWorker& worker) {
  // Compares addresses; removing a worker that is not listed does nothing.
  auto it = std::find_if(_workers.begin(), _workers.end(), [&](const Entry& e) { return e.Worker == &worker; });
  if (it != _workers.end()) _workers.erase(it);
}

template <typename F>
int WorkerManager::Count(F&& match) const {
  int count = 0;
  for (const Entry& entry : _workers)
    if (entry.Object && match(*entry.Worker)) ++count;
  return count;
}

template <typename F>
Entities::Workers::IWorker* WorkerManager::First(F&& match) const {
  for (const Entry& entry : _workers)
    if (entry.Object && match(*entry.Worker)) return entry.Worker;
  return nullptr;
}

bool WorkerManager::HasWorker(EWorkerType workerType) const { return GetWorker(workerType) != nullptr; }

int WorkerManager::GetWorkerCount(EWorkerType workerType) const {
  return Count([&](const IWorker& w) { return w.GetWorkerType() == workerType; });
}

Entities::Workers::IWorker* WorkerManager::GetWorker(EWorkerType workerType) const {
  return First([&](const IWorker& w) { return w.GetWorkerType() == workerType; });
}

Entities::Workers::IWorker* WorkerManager::GetWorker(EWorkerType workerType, EWorkerState workerState) const {
  return First([&](const IWorker& w) { return w.GetWorkerType() == workerType && w.GetWorkerState() == workerState; });
}

// Compares the state with Busy directly, whereas HasFreeWorkers and the path searches ask IsBusy.
Entities::Workers::IWorker* WorkerManager::GetFreeWorker(EWorkerType workerType) const {
  return First(
      [&](const IWorker& w) { return w.GetWorkerType() == workerType && w.GetWorkerState() != EWorkerState::Busy; });
}

// Returns a copy in registration order, so callers can loop over it while the manager's own list
// changes.
std::vector<Entities::Workers::IWorker*> WorkerManager::GetAllWorkers() const {
  std::vector<IWorker*> workers;
  workers.reserve(_workers.size());
  for (const Entry& entry : _workers)
    if (entry.Object) workers.push_back(entry.Worker);
  return workers;
}

// Considers only workers that are not busy and measures by path length, not straight distance.
// Null when none of the type can get there.
Entities::Workers::IWorker* WorkerManager::GetNearestWorker(EWorkerType workerType, Engine::Vec3 position) const {
  float best = MaxTime;
  IWorker* chosen = nullptr;
  for (IWorker* worker : GetAllWorkers()) {
    if (worker->GetWorkerType() != workerType || IsBusy(*worker)) continue;
    // A path that is not found has the largest length and never wins.
    const float length = _pathGraph.SearchPath(worker->GetSceneObject().Position(), position).Length();
    if (length < best) {
      best = length;
      chosen = worker;
    }
  }
  return chosen;
}

// Estimates the arrival time as path length over speed, plus what is left of the current task. An
// idle worker 12 away at speed 3 needs 4; a busy one 6 away at the same speed with 1 left needs 3
// and wins, provided lastTime is at least 1.
Entities::Workers::IWorker* WorkerManager::GetPriorityWorker(EWorkerType workerType, float lastTime,
                                                             TaskManager::ITaskTarget& taskTarget,
                                                             const std::vector<IWorker*>& workers) const {
  float best = MaxTime;
  IWorker* chosen = nullptr;
  Engine::GameObject& targetObject = taskTarget.GetSceneObject();
  const int a = _pathGraph.GetWayPointIndex(targetObject);
  for (IWorker* worker : workers) {
    if (!worker || worker->GetWorkerType() != workerType) continue;
    // A busy worker counts with what it has left only when that is within the window; one that is
    // not is passed over whatever its path says, so no search is spent on it.
    const bool busy = IsBusy(*worker);
    const float remaining = busy ? worker->GetLastTimeCurrentTask() : 0;
    // The limit is inclusive, and the negated form also turns away a NaN. With a window of 0, as
    // many-worker orders pass, a busy worker needs nothing left.
    if (busy && !(remaining <= lastTime)) continue;
    const int b = GetWorkerWayPointIndex(_pathGraph, *worker);
    // Without a waypoint at either end there is nothing to search between, so the worker is
    // skipped.
    if (a == -1 || b == -1) continue;
    const Path path = _pathGraph.SearchPath(a, b);
    if (path.PathStatus == Path::EPathStatus::NotFound) continue;
    // A target that does not check its path accepts a blocked way, and the worker is then rated by
    // length like any other.
    if (path.PathStatus == Path::EPathStatus::Blocked && taskTarget.IsCheckPathToTarget()) {
      // The target wants an open way: the worker counts only when it is itself clearing the one
      // object in the way. Only the target's own objects on the way leave it open for this order.
      std::vector<Engine::GameObject*> blockers;
      for (auto* wayPoint : path.WayPoints)
        for (const auto& attached : wayPoint->GetSceneObjects())
          if (attached && attached.Get() != &targetObject) blockers.push_back(attached.Get());
      if (blockers.size() > 1) continue;
      if (blockers.size() == 1) {
        auto* blocker = blockers.front()->Get<TaskManager::ITaskTarget>();
        if (!blocker || !busy) continue;
        auto current = worker->GetCurrentTask();
        // Being busy is not enough: the worker's current task must be on the blocking object
        // itself.
        if (!current || current->GetTarget() != blocker) continue;
      }
    }
    const float time = path.Length() / worker->GetSpeed() + remaining;
    if (time < best) {
      best = time;
      chosen = worker;
    }
  }
  return chosen;
}

// For a bare position there is no target to ask about blocked ways, so only an Ok path counts. The
// window and the time estimate work as in the target version.
Entities::Workers::IWorker* WorkerManager::GetPriorityWorker(EWorkerType workerType, float lastTime,
                                                             Engine::Vec3 position) const {
  float best = MaxTime;
  IWorker* chosen = nullptr;
  for (IWorker* worker : GetAllWorkers()) {
    if (worker->GetWorkerType() != workerType) continue;
    const bool busy = IsBusy(*worker);
    const float remaining = busy ? worker->GetLastTimeCurrentTask() : 0;
    if (busy && !(remaining <= lastTime)) continue;
    const Path path = _pathGraph.SearchPath(worker->GetSceneObject().Position(), position);
    if (path.PathStatus != Path::EPathStatus::Ok) continue;
    const float time = path.Length() / worker->GetSpeed() + remaining;
    if (time < best) {
      best = time;
      chosen = worker;
    }
  }
  return chosen;
}

// Counts busy workers as well; HasFreeWorkers is the query that leaves them out.
bool WorkerManager::HasWorkers(EWorkerType workerType, int count) const { return GetWorkerCount(workerType) >= count; }

bool WorkerManager::HasWorkers(EWorkerType workerType, EWorkerState workerState, int count) const {
  return Count([&](const IWorker& w) { return w.GetWorkerType() == workerType && w.GetWorkerState() == workerState; }) >=
         count;
}

bool WorkerManager::HasFreeWorkers(EWorkerType workerType, int count) const {
  return Count([&](const IWorker& w) { return w.GetWorkerType() == workerType && !IsBusy(w); }) >= count;
}

// Counts workers that are not Busy together with those done within lastTime, the limit included.
// With one idle, one with 0.8 left and one with 2 left, a window of 1 gives two: enough for a
// count of 2, not for 3.
bool WorkerManager::HasWorkers(EWorkerType workerType, int count, float lastTime) const {
  return Count([&](const IWorker& w) {
           return w.GetWorkerType() == workerType &&
                  (w.GetWorkerState() != EWorkerState::Busy || w.GetLastTimeCurrentTask() <= lastTime);
         }) >= count;
}

}  // namespace Game::Managers::WorkerManager
