/*
 * Supplies the cooldown kind's two hooks for BarKindInstaller: one declares the signals, the other
 * binds a pool of bars and the manager that draws from it.
 */
#include "hud/CooldownBar/CooldownBarInstaller.h"

#include "hud/ProgressBars/BarInstall.h"
#include "hud/CooldownBar/CooldownBarManager.h"

namespace Game::UI::CooldownBar {

void CooldownBarKind::Declare(DI::SignalBus& bus) { DeclareCooldownBarSignals(bus); }

void CooldownBarKind::Bind(DI::Container& container, Engine::Engine& engine, const Engine::Prefab& first,
                    const Engine::Prefab& second) {
  (void)second;
  BindBarPool<CooldownBar>(container, engine, first, "CooldownBar", "CooldownBar", 3);
  // NonLazy gets the manager built without anyone asking for it. The factory holds engine by
  // reference, so engine must outlive it.
  container.BindInterfacesAndSelfTo<CooldownBarManager, DI::IInitializable, DI::IDisposable, DI::ITickable>()
      .FromMethod([&engine](DI::Resolver& r) { return std::make_unique<CooldownBarManager>(r.Resolve<BarPool<CooldownBar>>(), r.Resolve<DI::SignalBus>(), ClockOf(r, engine)); })
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::UI::CooldownBar
