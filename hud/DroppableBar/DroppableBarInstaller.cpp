#include "hud/DroppableBar/DroppableBarInstaller.h"

#include "hud/ProgressBars/BarInstall.h"
#include "hud/DroppableBar/DroppableBarManager.h"
#include "kernel/ProgressBars/ProgressBarSignals.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/FieldTable.h"
#include "platform/di/SignalBus.h"

namespace Game::UI::DroppableBar {

const Engine::FieldTable<DroppableBarInstaller::Settings>& DroppableBarInstaller::Settings::Fields() {
  static const Engine::FieldTable<Settings> table{{"DroppableBarPrefab", &Settings::DroppableBarPrefab}, {"SeveralWorkerBarPrefab", &Settings::SeveralWorkerBarPrefab}};
  return table;
}

DroppableBarInstaller::Settings DroppableBarInstaller::ReadSettings(const Engine::FieldReader& fields) { return Engine::Read<Settings>(fields); }

void DroppableBarInstaller::InstallBindings(DI::Container& container) {
  auto& bus = container.Resolve<DI::SignalBus>();
  if (!bus.IsDeclared<Game::UI::DroppableBar::Signals::DroppableProducingStartSignal>()) DeclareDroppableBarSignals(bus);
  if (!_settings.DroppableBarPrefab || !_settings.SeveralWorkerBarPrefab) return;
  Engine::Engine& engine = _context.Engine;
  BindBarPool<DroppableBar>(container, engine, _settings.DroppableBarPrefab, "DroppableBar", "DroppableBar", 5);
  BindBarPool<SeveralWorkerBar>(container, engine, _settings.SeveralWorkerBarPrefab, "DroppableBar", "SeveralWorkerBar", 3);
  container.BindInterfacesAndSelfTo<DroppableBarManager, DI::IInitializable, DI::IDisposable, DI::ITickable>()
      .FromMethod([&engine](DI::Resolver& r) {
        return std::make_unique<DroppableBarManager>(r.Resolve<BarPool<DroppableBar>>(), r.Resolve<BarPool<SeveralWorkerBar>>(), r.Resolve<DI::SignalBus>(), ClockOf(r, engine));
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::UI::DroppableBar
