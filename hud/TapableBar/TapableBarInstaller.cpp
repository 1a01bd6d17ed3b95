#include "hud/TapableBar/TapableBarInstaller.h"

#include "hud/ProgressBars/BarInstall.h"
#include "hud/TapableBar/TapableBarManager.h"
#include "kernel/ProgressBars/ProgressBarSignals.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/FieldTable.h"
#include "platform/di/SignalBus.h"

namespace Game::UI::TapableBar {

const Engine::FieldTable<TapableBarInstaller::Settings>& TapableBarInstaller::Settings::Fields() {
  static const Engine::FieldTable<Settings> table{{"TapableBarPrefab", &Settings::TapableBarPrefab}};
  return table;
}

TapableBarInstaller::Settings TapableBarInstaller::ReadSettings(const Engine::FieldReader& fields) { return Engine::Read<Settings>(fields); }

void TapableBarInstaller::InstallBindings(DI::Container& container) {
  auto& bus = container.Resolve<DI::SignalBus>();
  if (!bus.IsDeclared<Game::UI::TapableBar::Signals::TapableBarStartedSignal>()) DeclareTapableBarSignals(bus);
  if (!_settings.TapableBarPrefab) return;
  Engine::Engine& engine = _context.Engine;
  BindBarPool<TapableBar>(container, engine, _settings.TapableBarPrefab, "TapableBar", "TapableBar", 2);
  container.BindInterfacesAndSelfTo<TapableBarManager, DI::IInitializable, DI::IDisposable>()
      .FromMethod([](DI::Resolver& r) {
        return std::make_unique<TapableBarManager>(r.Resolve<BarPool<TapableBar>>(), r.Resolve<DI::SignalBus>());
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::UI::TapableBar
