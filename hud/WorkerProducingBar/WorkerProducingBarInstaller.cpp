/*
 * Supplies what sets worker producing bars apart from other bar kinds: their signals, and a bar
 * pool with the manager that draws on it. The second prefab goes unused, as this kind names none.
 */
#include "hud/WorkerProducingBar/WorkerProducingBarInstaller.h"

#include "hud/ProgressBars/BarInstall.h"
#include "hud/WorkerProducingBar/WorkerProducingBarManager.h"

namespace Game::UI::WorkerProducingBar {

void WorkerProducingBarKind::Declare(DI::SignalBus& bus) { DeclareWorkerProducingBarSignals(bus); }

void WorkerProducingBarKind::Bind(DI::Container& container, Engine::Engine& engine, const Engine::Prefab& first,
                    const Engine::Prefab& second) {
  (void)second;
  BindBarPool<WorkerProducingBar>(container, engine, first, "WorkerProducingBar", "WorkerProducingBar", 2);
  // NonLazy, since nothing needs to ask for the manager, yet it must exist to hear start signals.
  // The factory keeps a reference to the engine, which must outlive it.
  container.BindInterfacesAndSelfTo<WorkerProducingBarManager, DI::IInitializable, DI::IDisposable, DI::ITickable>()
      .FromMethod([&engine](DI::Resolver& r) { return std::make_unique<WorkerProducingBarManager>(r.Resolve<BarPool<WorkerProducingBar>>(), r.Resolve<DI::SignalBus>(), ClockOf(r, engine)); })
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::UI::WorkerProducingBar
