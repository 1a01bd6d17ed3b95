/*
 * Sets up the bars of restoring states: a pool of five views made from the first prefab, and one
 * manager that draws from it. The manager's factory resolves the pool, the bus and a clock, so it
 * relies on the pool binding made just before.
 */
#include "hud/RestoreableBar/RestoreableBarInstaller.h"

#include "hud/ProgressBars/BarInstall.h"
#include "hud/RestoreableBar/RestoreableBarManager.h"

namespace Game::UI::RestoreableBar {

void RestoreableBarKind::Declare(DI::SignalBus& bus) { DeclareRestoreableBarSignals(bus); }

void RestoreableBarKind::Bind(DI::Container& container, Engine::Engine& engine, const Engine::Prefab& first,
                    const Engine::Prefab& second) {
  (void)second;
  BindBarPool<RestoreableBar>(container, engine, first, "RestoreableBar", "RestoreableBar", 5);
  container.BindInterfacesAndSelfTo<RestoreableBarManager, DI::IInitializable, DI::IDisposable, DI::ITickable>()
      .FromMethod([&engine](DI::Resolver& r) { return std::make_unique<RestoreableBarManager>(r.Resolve<BarPool<RestoreableBar>>(), r.Resolve<DI::SignalBus>(), ClockOf(r, engine)); })
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::UI::RestoreableBar
