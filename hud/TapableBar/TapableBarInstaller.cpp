/*
 * Supplies what the shared bar installer needs for the tap series: its signals, a pool of 2 bars,
 * and the manager that drives them, created at once.
 */
#include "hud/TapableBar/TapableBarInstaller.h"

#include "hud/ProgressBars/BarInstall.h"
#include "hud/TapableBar/TapableBarManager.h"

namespace Game::UI::TapableBar {

void TapableBarKind::Declare(DI::SignalBus& bus) { DeclareTapableBarSignals(bus); }

// The second template is ignored, because this kind declares no name for one.
void TapableBarKind::Bind(DI::Container& container, Engine::Engine& engine, const Engine::Prefab& first,
                    const Engine::Prefab& second) {
  (void)second;
  // The manager's factory resolves this pool, so the two bindings belong together.
  BindBarPool<TapableBar>(container, engine, first, "TapableBar", "TapableBar", 2);
  container.BindInterfacesAndSelfTo<TapableBarManager, DI::IInitializable, DI::IDisposable>()
      .FromMethod([](DI::Resolver& r) { return std::make_unique<TapableBarManager>(r.Resolve<BarPool<TapableBar>>(), r.Resolve<DI::SignalBus>()); })
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::UI::TapableBar
