/*
 * Keeps the worker from being stranded when its way home closes. Path changes, a finished task and
 * the signal that the worker is free all lead to CheckPathStatus, and its answer decides whether
 * the worker controller is told to walk the worker home or to teleport it. The last two leave a
 * waiting worker alone; only a path change moves it on. TeleportationToHome is not called in the
 * Victory state. Of the three reactions, only OnPathChanged writes _isBlocked.
 */
#include "workers/worker/Handlers/WorkerPlayingHandler.h"

#include <algorithm>
#include <memory>

#include "kernel/GameManager/IGameManager.h"
#include "kernel/Path/IPathGraph.h"
#include "kernel/Path/Signals/PathChangedSignal.h"
#include "kernel/Path/WayPoint.h"
#include "kernel/Tasks/Signals/TaskStatusChangedSignal.h"
#include "kernel/Tasks/Task.h"
#include "kernel/Workers/IWorkerFacade.h"
#include "kernel/Workers/Signals/WorkerFreeSignal.h"
#include "platform/core/GameObject.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "rules/BuildingManager/BuildingManager.h"
#include "rules/BuildingManager/Interfaces/IWorkerProviderBuilding.h"
#include "workers/tasks/TaskManager.h"
#include "workers/worker/IWorkerComponents.h"
#include "workers/worker/IWorkerController.h"
#include "workers/worker/WorkerMovementController.h"

namespace Game::Entities::Worker::Handlers {

namespace {
using Enums::EWorkerState;
using Managers::GameManager::GameState;
using Managers::PathService::Path;
using Managers::PathService::Signals::PathChangedSignal;
using Managers::TaskManager::ETaskStatus;
using Managers::TaskManager::Signals::TaskStatusChangedSignal;
using Managers::WorkerManager::Signals::WorkerFreeSignal;
}  // namespace

WorkerPlayingHandler::WorkerPlayingHandler(Managers::BuildingManager::BuildingManager& buildingManager,
                                           Managers::PathService::IPathGraph& pathGraph,
                                           Managers::TaskManager::TaskManager& taskManager, WorkerParts workerFacade,
                                           DI::SignalBus& signalBus, Managers::GameManager::IGameManager& gameManager)
    : _buildingManager(buildingManager),
      _pathGraph(pathGraph),
      _taskManager(taskManager),
      _workerFacade(workerFacade),
      _signalBus(signalBus),
      _gameManager(gameManager) {
  _pathChanged = _signalBus.Subscribe<PathChangedSignal>([this] { OnPathChanged(); });
  _workerFree = _signalBus.Subscribe<WorkerFreeSignal>([this](const WorkerFreeSignal& s) { OnWorkerFree(s); });
  _taskStatusChanged =
      _signalBus.Subscribe<TaskStatusChangedSignal>([this](const TaskStatusChangedSignal& s) { OnTaskStatusChanged(s); });
}

void WorkerPlayingHandler::Bind(DI::Container& container) {
  container.BindInterfacesAndSelfTo<WorkerPlayingHandler, DI::IDisposable>()
      .FromMethod([](DI::Resolver& r) {
        return std::make_unique<WorkerPlayingHandler>(
            r.Resolve<Managers::BuildingManager::BuildingManager>(), r.Resolve<Managers::PathService::IPathGraph>(),
            r.Resolve<Managers::TaskManager::TaskManager>(), WorkerParts::Resolve(r, "WorkerPlayingHandler"),
            r.Resolve<DI::SignalBus>(), r.Resolve<Managers::GameManager::IGameManager>());
      })
      .AsSingle()
      .NonLazy();
}

void WorkerPlayingHandler::Dispose() {
  _pathChanged.Unsubscribe();
  _workerFree.Unsubscribe();
  _taskStatusChanged.Unsubscribe();
}

Path::EPathStatus WorkerPlayingHandler::CheckPathStatus() const {
  Workers::IWorkerFacade& worker = _workerFacade.Components.GetWorkerFacade();
  auto* building = _buildingManager.GetBuildingForWorkerType(worker.GetWorkerType());
  if (!building) return Path::EPathStatus::NotFound;
  const int from = _pathGraph.GetWayPointIndex(building->GetSceneObject());
  // The latest waypoint known to the movement controller comes first, and the one at the worker's
  // position is asked for only when there is none. If both fail, the index becomes -1.
  Managers::PathService::WayPoint* here = _workerFacade.Components.GetWorkerMovementController().GetLatestWayPoint();
  if (!here) here = _pathGraph.GetWayPoint(worker.GetSceneObject().Position());
  const int to = here ? _pathGraph.GetWayPointIndex(here) : -1;
  // Comes before the test for attached objects, so a worker on its home waypoint has its way open
  // even if objects are attached there.
  if (from == to) return Path::EPathStatus::Ok;
  if (from < 0 || to < 0) return Path::EPathStatus::NotFound;
  // Decided without a search: with home at index 4 and the worker at index 9, an object attached
  // to waypoint 9 gives Blocked even if a way from 4 to 9 exists.
  if (auto* standing = _pathGraph.GetWayPoint(to); standing && !standing->ConnectedSceneObjects.empty())
    return Path::EPathStatus::Blocked;
  return _pathGraph.SearchPath(from, to).PathStatus;
}

bool WorkerPlayingHandler::IsVictory() const { return _gameManager.GetCurrentState() == GameState::Victory; }

void WorkerPlayingHandler::OnPathChanged() {
  Workers::IWorkerFacade& worker = _workerFacade.Components.GetWorkerFacade();
  Workers::IWorkerController& controller = _workerFacade.Components.GetWorkerController();
  const EWorkerState state = worker.GetWorkerState();
  // A waiting worker is done here whether its way is open or not: it is not teleported, no order
  // is looked up for it, and _isBlocked keeps its earlier value.
  if (state == EWorkerState::Waiting) {
    if (CheckPathStatus() == Path::EPathStatus::Ok) controller.GoHomeTask(0);
    return;
  }
  // An order the worker can no longer reach is called off before it starts.
  if (auto task = _taskManager.GetTaskForWorker(worker)) {
    const ETaskStatus status = task->GetStatus();
    auto* target = task->GetTarget();
    // Only the three statuses before the work begins qualify. A task in another status goes on
    // even when its target is cut off.
    if (target &&
        (status == ETaskStatus::Pending || status == ETaskStatus::Preparing || status == ETaskStatus::WaitingOthers) &&
        !_taskManager.CheckPathAvailable(*target, &worker))
      _taskManager.TryCancelTask(*target, false);
  }
  // Checked after the cancel, and the worker state below is read anew instead of using the copy
  // from the top, as calling off the order may have changed it.
  const Path::EPathStatus status = CheckPathStatus();
  if (status == Path::EPathStatus::Blocked) {
    if (worker.GetWorkerState() != EWorkerState::Busy) {
      // In a won level the worker stays where it is, and this return leaves _isBlocked as it was.
      if (IsVictory()) return;
      controller.TeleportationToHome(true);
    } else if (controller.IsReturningHome()) {
      controller.TeleportWhileReturningHome();
    }
  }
  // NotFound clears the flag just as Ok does; only Blocked sets it.
  _isBlocked = status == Path::EPathStatus::Blocked;
}

// Signals about the tasks of other workers arrive here as well, so the worker has to be among
// those assigned to the finished task before its way is checked.
void WorkerPlayingHandler::OnTaskStatusChanged(const TaskStatusChangedSignal& signal) {
  Workers::IWorkerFacade& worker = _workerFacade.Components.GetWorkerFacade();
  if (worker.GetWorkerState() == EWorkerState::Waiting || signal.ETaskStatus != ETaskStatus::Finished || !signal.Task)
    return;
  const auto& assigned = signal.Task->GetAssignedWorkers();
  if (std::find(assigned.begin(), assigned.end(), &worker) == assigned.end()) return;
  // A worker that finished its work on the far side of a blocked way goes home by teleport.
  if (CheckPathStatus() == Path::EPathStatus::Blocked && !IsVictory())
    _workerFacade.Components.GetWorkerController().TeleportationToHome(true);
}

// Covers a worker that comes free by some other route than a finished task. The signal is matched
// by address, so each handler answers for its own worker alone.
void WorkerPlayingHandler::OnWorkerFree(const WorkerFreeSignal& signal) {
  Workers::IWorkerFacade& worker = _workerFacade.Components.GetWorkerFacade();
  if (worker.GetWorkerState() == EWorkerState::Waiting || signal.Worker != &worker) return;
  if (CheckPathStatus() == Path::EPathStatus::Blocked && !IsVictory())
    _workerFacade.Components.GetWorkerController().TeleportationToHome(true);
}

}  // namespace Game::Entities::Worker::Handlers
