/*
 * Supplies the droppable kind's hooks for BarKindInstaller: the signals, two bar pools and the one
 * manager that serves both.
 */
#include "hud/DroppableBar/DroppableBarInstaller.h"

#include "hud/ProgressBars/BarInstall.h"
#include "hud/DroppableBar/DroppableBarManager.h"

namespace Game::UI::DroppableBar {

void DroppableBarKind::Declare(DI::SignalBus& bus) { DeclareDroppableBarSignals(bus); }

void DroppableBarKind::Bind(DI::Container& container, Engine::Engine& engine, const Engine::Prefab& first,
                    const Engine::Prefab& second) {
  BindBarPool<DroppableBar>(container, engine, first, "DroppableBar", "DroppableBar", 5);
  // The second prefab gets a pool of its own type, so the factory below can resolve each pool by
  // its bar class although both use the same canvas node.
  BindBarPool<SeveralWorkerBar>(container, engine, second, "DroppableBar", "SeveralWorkerBar", 3);
  // NonLazy builds the manager without a request for it.
  container.BindInterfacesAndSelfTo<DroppableBarManager, DI::IInitializable, DI::IDisposable, DI::ITickable>()
      .FromMethod([&engine](DI::Resolver& r) { return std::make_unique<DroppableBarManager>(r.Resolve<BarPool<DroppableBar>>(), r.Resolve<BarPool<SeveralWorkerBar>>(), r.Resolve<DI::SignalBus>(), ClockOf(r, engine)); })
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::UI::DroppableBar
