#pragma once
#include "kernel/Path/Path.h"
#include "platform/core/Subscription.h"
#include "platform/di/IDisposable.h"
#include "workers/worker/Handlers/WorkerParts.h"

namespace DI {
class Container;
class SignalBus;
}  // namespace DI
namespace Game::Managers::BuildingManager {
class BuildingManager;
}
namespace Game::Managers::GameManager {
class IGameManager;
}
namespace Game::Managers::PathService {
class IPathGraph;
}
namespace Game::Managers::TaskManager {
class TaskManager;
}
namespace Game::Managers::TaskManager::Signals {
struct TaskStatusChangedSignal;
}
namespace Game::Managers::WorkerManager::Signals {
struct WorkerFreeSignal;
}

namespace Game::Entities::Worker::Handlers {

// Watches the worker's way home while the level runs: cancels an order it can no longer reach before
// it starts, teleports a worker that is cut off from home back to it (never in a won level), sends a
// waiting worker home once its way is open, and keeps the blocked flag the facade answers.
class WorkerPlayingHandler final : public DI::IDisposable {
 public:
  WorkerPlayingHandler(Managers::BuildingManager::BuildingManager& buildingManager,
                       Managers::PathService::IPathGraph& pathGraph, Managers::TaskManager::TaskManager& taskManager,
                       WorkerParts workerFacade, DI::SignalBus& signalBus,
                       Managers::GameManager::IGameManager& gameManager);

  // As itself and its interfaces, single, built with the worker's scope.
  static void Bind(DI::Container& container);

  // The way from the home building's waypoint to where the worker stands. Standing on a waypoint
  // that has an object attached counts as cut off (Blocked); no home or no waypoint is NotFound.
  Managers::PathService::Path::EPathStatus CheckPathStatus() const;
  // The last path check found the worker cut off from its home.
  bool IsBlockedOrWillBlocked() const { return _isBlocked; }
  void Dispose() override;

 private:
  void OnPathChanged();
  void OnTaskStatusChanged(const Managers::TaskManager::Signals::TaskStatusChangedSignal& signal);
  void OnWorkerFree(const Managers::WorkerManager::Signals::WorkerFreeSignal& signal);
  bool IsVictory() const;

  Managers::BuildingManager::BuildingManager& _buildingManager;
  Managers::PathService::IPathGraph& _pathGraph;
  Managers::TaskManager::TaskManager& _taskManager;
  WorkerParts _workerFacade;
  DI::SignalBus& _signalBus;
  Managers::GameManager::IGameManager& _gameManager;
  bool _isBlocked = false;
  Engine::Subscription _pathChanged;
  Engine::Subscription _workerFree;
  Engine::Subscription _taskStatusChanged;
};

}  // namespace Game::Entities::Worker::Handlers
