#include "hud/ProducingBar/ProducingBarInstaller.h"

#include "hud/ProgressBars/BarInstall.h"
#include "hud/ProducingBar/ProducingBarManager.h"
#include "kernel/ProgressBars/ProgressBarSignals.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/FieldTable.h"
#include "platform/di/SignalBus.h"

namespace Game::UI::ProducingBar {

const Engine::FieldTable<ProducingBarInstaller::Settings>& ProducingBarInstaller::Settings::Fields() {
  static const Engine::FieldTable<Settings> table{{"ProducingBarPrefab", &Settings::ProducingBarPrefab}};
  return table;
}

ProducingBarInstaller::Settings ProducingBarInstaller::ReadSettings(const Engine::FieldReader& fields) { return Engine::Read<Settings>(fields); }

void ProducingBarInstaller::InstallBindings(DI::Container& container) {
  auto& bus = container.Resolve<DI::SignalBus>();
  if (!bus.IsDeclared<Game::UI::ProducingBar::Signals::ProducingStartSignal>()) DeclareProducingBarSignals(bus);
  if (!_settings.ProducingBarPrefab) return;
  Engine::Engine& engine = _context.Engine;
  BindBarPool<ProducingBar>(container, engine, _settings.ProducingBarPrefab, "ProducingBar", "ProducingBar", 5);
  container.BindInterfacesAndSelfTo<ProducingBarManager, DI::IInitializable, DI::IDisposable, DI::ITickable>()
      .FromMethod([&engine](DI::Resolver& r) {
        return std::make_unique<ProducingBarManager>(r.Resolve<BarPool<ProducingBar>>(), r.Resolve<DI::SignalBus>(), ClockOf(r, engine));
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::UI::ProducingBar
