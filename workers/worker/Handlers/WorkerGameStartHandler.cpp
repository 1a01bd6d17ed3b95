/*
 * Registers the worker with the worker manager once the level has begun and a way between its home
 * and its place is open. The state only moves forward, from Initialize through WaitingForPath to
 * Initialized: a game state signal takes the first step, and OnPathChanged takes the second, at
 * once or on a later path signal. The change to Gameplay also sets the Welcome animation and fires
 * a path signal for the other listeners.
 */
#include "workers/worker/Handlers/WorkerGameStartHandler.h"

#include <algorithm>
#include <memory>

#include "kernel/GameManager/Signals/GameStateChangedSignal.h"
#include "kernel/Path/IPathGraph.h"
#include "kernel/Path/Path.h"
#include "kernel/Path/Signals/PathChangedSignal.h"
#include "kernel/Workers/IAIAnimationController.h"
#include "kernel/Workers/IAIFacade.h"
#include "kernel/Workers/IWorkerFacade.h"
#include "platform/core/GameObject.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "rules/BuildingManager/BuildingManager.h"
#include "rules/BuildingManager/Interfaces/IWorkerProviderBuilding.h"
#include "workers/tasks/WorkerManager.h"
#include "workers/worker/IWorkerComponents.h"

namespace Game::Entities::Worker::Handlers {

namespace {
using Managers::GameManager::GameState;
using Managers::GameManager::Signals::GameStateChangedSignal;
using Managers::PathService::Path;
using Managers::PathService::Signals::PathChangedSignal;
}  // namespace

WorkerGameStartHandler::WorkerGameStartHandler(Managers::BuildingManager::BuildingManager& buildingManager,
                                               DI::SignalBus& signalBus, Managers::PathService::IPathGraph& pathGraph,
                                               WorkerParts workerFacade,
                                               Managers::WorkerManager::WorkerManager& workerManager)
    : _buildingManager(buildingManager),
      _signalBus(signalBus),
      _pathGraph(pathGraph),
      _workerFacade(workerFacade),
      _workerManager(workerManager) {
  _gameStateChanged = _signalBus.Subscribe<GameStateChangedSignal>(
      [this](const GameStateChangedSignal& signal) { OnGameStateChanged(signal.NewGameState); });
  _pathChanged = _signalBus.Subscribe<PathChangedSignal>([this] { OnPathChanged(); });
}

void WorkerGameStartHandler::Bind(DI::Container& container) {
  container.BindInterfacesAndSelfTo<WorkerGameStartHandler, DI::IDisposable>()
      .FromMethod([](DI::Resolver& r) {
        return std::make_unique<WorkerGameStartHandler>(
            r.Resolve<Managers::BuildingManager::BuildingManager>(), r.Resolve<DI::SignalBus>(),
            r.Resolve<Managers::PathService::IPathGraph>(), WorkerParts::Resolve(r, "WorkerGameStartHandler"),
            r.Resolve<Managers::WorkerManager::WorkerManager>());
      })
      .AsSingle()
      .NonLazy();
}

void WorkerGameStartHandler::Dispose() {
  _gameStateChanged.Unsubscribe();
  _pathChanged.Unsubscribe();
}

// Either state can take the first step, so a level that enters Gameplay without a PreGameplay
// signal still gets its worker registered. When both come, the second finds _state moved on and
// skips that block.
void WorkerGameStartHandler::OnGameStateChanged(GameState state) {
  if (state != GameState::PreGameplay && state != GameState::Gameplay) return;
  if (_state == EState::Initialize) {
    _state = EState::WaitingForPath;
    // The way may be open already, and then no path signal need follow, so the check runs at once
    // instead of waiting for one.
    OnPathChanged();
  }
  if (state != GameState::Gameplay) return;
  _workerFacade.Facade.GetAnimationController().SetState(Workers::EAIAnimationState::Welcome);
  // Every check that hangs on paths runs again now that play begins.
  _signalBus.Fire(PathChangedSignal{});
}

void WorkerGameStartHandler::OnPathChanged() {
  // Path signals that come before the level starts, or after the worker is done here, stop at this
  // line.
  if (_state != EState::WaitingForPath) return;
  Workers::IWorkerFacade& worker = _workerFacade.Components.GetWorkerFacade();
  if (auto* building = _buildingManager.GetBuildingForWorkerType(worker.GetWorkerType())) {
    auto* home = _pathGraph.GetWayPoint(building->GetSceneObject());
    auto* here = _pathGraph.GetWayPoint(worker.GetSceneObject().Position());
    // Only a search that ran and did not end in Ok holds the worker back, and the state then stays
    // WaitingForPath for the next path signal. With no home building, or no waypoint at one of the
    // ends, there is nothing to search and the worker goes on to registration.
    if (home && here &&
        _pathGraph.SearchPath(_pathGraph.GetWayPointIndex(home), _pathGraph.GetWayPointIndex(here)).PathStatus !=
            Path::EPathStatus::Ok)
      return;
  }
  // Set before the search for a double entry, so that a worker found in the registry is finished
  // here too and later path signals do not repeat the work.
  _state = EState::Initialized;
  // A house that adopted this worker, or made it while boosters were applied, has registered it
  // already: a second entry would count it twice and hand it two orders.
  const auto all = _workerManager.GetAllWorkers();
  if (std::find(all.begin(), all.end(), &worker) != all.end()) return;
  _workerManager.RegisterWorker(worker);
}

}  // namespace Game::Entities::Worker::Handlers
