#include "hud/WorkerProducingBar/WorkerProducingBarInstaller.h"

#include "hud/ProgressBars/BarInstall.h"
#include "hud/WorkerProducingBar/WorkerProducingBarManager.h"
#include "kernel/ProgressBars/ProgressBarSignals.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/FieldTable.h"
#include "platform/di/SignalBus.h"

namespace Game::UI::WorkerProducingBar {

const Engine::FieldTable<WorkerProducingBarInstaller::Settings>& WorkerProducingBarInstaller::Settings::Fields() {
  static const Engine::FieldTable<Settings> table{{"ProducingBarPrefab", &Settings::ProducingBarPrefab}};
  return table;
}

WorkerProducingBarInstaller::Settings WorkerProducingBarInstaller::ReadSettings(const Engine::FieldReader& fields) { return Engine::Read<Settings>(fields); }

void WorkerProducingBarInstaller::InstallBindings(DI::Container& container) {
  auto& bus = container.Resolve<DI::SignalBus>();
  if (!bus.IsDeclared<Game::UI::WorkerProducingBar::Signals::WorkerProducingStartSignal>()) DeclareWorkerProducingBarSignals(bus);
  if (!_settings.ProducingBarPrefab) return;
  Engine::Engine& engine = _context.Engine;
  BindBarPool<WorkerProducingBar>(container, engine, _settings.ProducingBarPrefab, "WorkerProducingBar", "WorkerProducingBar", 2);
  container.BindInterfacesAndSelfTo<WorkerProducingBarManager, DI::IInitializable, DI::IDisposable, DI::ITickable>()
      .FromMethod([&engine](DI::Resolver& r) {
        return std::make_unique<WorkerProducingBarManager>(r.Resolve<BarPool<WorkerProducingBar>>(), r.Resolve<DI::SignalBus>(), ClockOf(r, engine));
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::UI::WorkerProducingBar
