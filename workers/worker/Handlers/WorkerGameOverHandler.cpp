/*
 * Cancels the worker's task when the game state turns to GameOver. The reaction sits in the lambda
 * that the constructor subscribes, and signals for other states pass without effect.
 */
#include "workers/worker/Handlers/WorkerGameOverHandler.h"

#include <memory>

#include "kernel/GameManager/Signals/GameStateChangedSignal.h"
#include "kernel/Workers/IWorkerFacade.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "workers/worker/IWorkerComponents.h"

namespace Game::Entities::Worker::Handlers {

using Managers::GameManager::GameState;
using Managers::GameManager::Signals::GameStateChangedSignal;

WorkerGameOverHandler::WorkerGameOverHandler(DI::SignalBus& signalBus, WorkerParts workerFacade)
    : _signalBus(signalBus), _workerFacade(workerFacade) {
  _gameStateChanged = _signalBus.Subscribe<GameStateChangedSignal>([this](const GameStateChangedSignal& signal) {
    if (signal.NewGameState == GameState::GameOver) _workerFacade.Components.GetWorkerFacade().CancelTask();
  });
}

void WorkerGameOverHandler::Bind(DI::Container& container) {
  // The constructor does the subscribing, so the handler is built without waiting for a request:
  // made on first use, it would miss the signals sent before that.
  container.BindInterfacesAndSelfTo<WorkerGameOverHandler, DI::IDisposable>()
      .FromMethod([](DI::Resolver& r) {
        return std::make_unique<WorkerGameOverHandler>(r.Resolve<DI::SignalBus>(),
                                                       WorkerParts::Resolve(r, "WorkerGameOverHandler"));
      })
      .AsSingle()
      .NonLazy();
}

// The lambda holds this, so the subscription has to end before the handler does.
void WorkerGameOverHandler::Dispose() { _gameStateChanged.Unsubscribe(); }

}  // namespace Game::Entities::Worker::Handlers
