#pragma once
#include <cstdint>

#include "kernel/GameManager/GameState.h"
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
namespace Game::Managers::PathService {
class IPathGraph;
}
namespace Game::Managers::WorkerManager {
class WorkerManager;
}

namespace Game::Entities::Worker::Handlers {

// Brings the worker into play: once the level starts (briefing or play) it joins the worker registry
// as soon as it can walk home, and it waves when play begins.
class WorkerGameStartHandler final : public DI::IDisposable {
 public:
  enum class EState : int32_t { Initialize = 0, WaitingForPath = 1, Initialized = 2 };

  WorkerGameStartHandler(Managers::BuildingManager::BuildingManager& buildingManager, DI::SignalBus& signalBus,
                         Managers::PathService::IPathGraph& pathGraph, WorkerParts workerFacade,
                         Managers::WorkerManager::WorkerManager& workerManager);

  // As itself and its interfaces, single, built with the worker's scope.
  static void Bind(DI::Container& container);

  void Dispose() override;
  EState GetState() const { return _state; }

 private:
  void OnGameStateChanged(Managers::GameManager::GameState newGameState);
  void OnPathChanged();

  Managers::BuildingManager::BuildingManager& _buildingManager;
  DI::SignalBus& _signalBus;
  Managers::PathService::IPathGraph& _pathGraph;
  WorkerParts _workerFacade;
  Managers::WorkerManager::WorkerManager& _workerManager;
  EState _state = EState::Initialize;
  Engine::Subscription _gameStateChanged;
  Engine::Subscription _pathChanged;
};

}  // namespace Game::Entities::Worker::Handlers
