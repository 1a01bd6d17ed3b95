/*
 * Supplies what is particular to producing bars for BarKindInstaller: the signals to declare, and
 * the pool and manager to bind. The manager's factory resolves the pool, and NonLazy has it made
 * without waiting for a request.
 */
#include "hud/ProducingBar/ProducingBarInstaller.h"

#include "hud/ProgressBars/BarInstall.h"
#include "hud/ProducingBar/ProducingBarManager.h"

namespace Game::UI::ProducingBar {

void ProducingBarKind::Declare(DI::SignalBus& bus) { DeclareProducingBarSignals(bus); }

void ProducingBarKind::Bind(DI::Container& container, Engine::Engine& engine, const Engine::Prefab& first,
                    const Engine::Prefab& second) {
  (void)second;
  // This kind names no second prefab, so only the first one makes a pool.
  BindBarPool<ProducingBar>(container, engine, first, "ProducingBar", "ProducingBar", 5);
  container.BindInterfacesAndSelfTo<ProducingBarManager, DI::IInitializable, DI::IDisposable, DI::ITickable>()
      .FromMethod([&engine](DI::Resolver& r) { return std::make_unique<ProducingBarManager>(r.Resolve<BarPool<ProducingBar>>(), r.Resolve<DI::SignalBus>(), ClockOf(r, engine)); })
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::UI::ProducingBar
