/*
 * Sets up the tap sources' bars: five pooled views from the first prefab and one manager, built
 * without being asked for. The pool is bound ahead of the manager, whose factory resolves it
 * together with the bus and a clock.
 */
#include "hud/RoundBar/RoundBarInstaller.h"

#include "hud/ProgressBars/BarInstall.h"
#include "hud/RoundBar/RoundBarManager.h"

namespace Game::UI::RoundBar {

void RoundBarKind::Declare(DI::SignalBus& bus) { DeclareRoundBarSignals(bus); }

void RoundBarKind::Bind(DI::Container& container, Engine::Engine& engine, const Engine::Prefab& first,
                    const Engine::Prefab& second) {
  (void)second;
  BindBarPool<RoundBar>(container, engine, first, "RoundBar", "RoundBar", 5);
  container.BindInterfacesAndSelfTo<RoundBarManager, DI::IInitializable, DI::IDisposable, DI::ITickable>()
      .FromMethod([&engine](DI::Resolver& r) { return std::make_unique<RoundBarManager>(r.Resolve<BarPool<RoundBar>>(), r.Resolve<DI::SignalBus>(), ClockOf(r, engine)); })
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::UI::RoundBar
