/*
 * Declares the worker signal and binds one WorkerManager under its own type and its interfaces,
 * made without waiting for a first request.
 */
#include "workers/WorkerManager/WorkerManagerInstaller.h"

#include "kernel/Workers/Signals/WorkerCreatedSignal.h"
#include "platform/di/Container.h"
#include "platform/di/Make.h"
#include "platform/di/SignalBus.h"
#include "workers/WorkerManager/WorkerManager.h"

namespace Game::Managers::WorkerManager {

void WorkerManagerInstaller::InstallBindings(DI::Container& container) {
  // Declared ahead of the binding, because RegisterWorker fires it on this bus.
  container.Resolve<DI::SignalBus>().DeclareSignal<Signals::WorkerCreatedSignal>();
  container.BindInterfacesAndSelfTo<WorkerManager, IWorkerManager, DI::IDisposable>()
      .FromMethod(DI::Make<WorkerManager, DI::SignalBus>())
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::Managers::WorkerManager
