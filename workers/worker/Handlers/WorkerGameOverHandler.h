#pragma once
#include "platform/core/Subscription.h"
#include "platform/di/IDisposable.h"
#include "workers/worker/Handlers/WorkerParts.h"

namespace DI {
class Container;
class SignalBus;
}  // namespace DI

namespace Game::Entities::Worker::Handlers {

// Sends the worker home when the level is lost: it drops its task and walks home after a second.
class WorkerGameOverHandler final : public DI::IDisposable {
 public:
  WorkerGameOverHandler(DI::SignalBus& signalBus, WorkerParts workerFacade);

  // As itself and its interfaces, single, built with the worker's scope.
  static void Bind(DI::Container& container);

  void Dispose() override;

 private:
  DI::SignalBus& _signalBus;
  WorkerParts _workerFacade;
  Engine::Subscription _gameStateChanged;
};

}  // namespace Game::Entities::Worker::Handlers
