#include "workers/tasks/WorkerManagerInstaller.h"

#include "kernel/Path/IPathGraph.h"
#include "kernel/Workers/Signals/WorkerBusySignal.h"
#include "kernel/Workers/Signals/WorkerCreatedSignal.h"
#include "kernel/Workers/Signals/WorkerFreeSignal.h"
#include "platform/di/Container.h"
#include "platform/di/Make.h"
#include "platform/di/SignalBus.h"
#include "workers/tasks/WorkerManager.h"

namespace Game::Managers::WorkerManager {

void WorkerManagerInstaller::InstallBindings(DI::Container& container) {
  auto& bus = container.Resolve<DI::SignalBus>();
  bus.DeclareSignal<Signals::WorkerBusySignal>();
  bus.DeclareSignal<Signals::WorkerFreeSignal>();
  bus.DeclareSignal<Signals::WorkerCreatedSignal>();
  container.BindInterfacesAndSelfTo<WorkerManager, IWorkerManager, DI::IInitializable, DI::IDisposable>()
      .FromMethod(DI::Make<WorkerManager, PathService::IPathGraph, DI::SignalBus>())
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::Managers::WorkerManager
