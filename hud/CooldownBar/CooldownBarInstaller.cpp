#include "hud/CooldownBar/CooldownBarInstaller.h"

#include "hud/ProgressBars/BarInstall.h"
#include "hud/CooldownBar/CooldownBarManager.h"
#include "kernel/ProgressBars/ProgressBarSignals.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/FieldTable.h"
#include "platform/di/SignalBus.h"

namespace Game::UI::CooldownBar {

const Engine::FieldTable<CooldownBarInstaller::Settings>& CooldownBarInstaller::Settings::Fields() {
  static const Engine::FieldTable<Settings> table{{"CooldownBarPrefab", &Settings::CooldownBarPrefab}};
  return table;
}

CooldownBarInstaller::Settings CooldownBarInstaller::ReadSettings(const Engine::FieldReader& fields) { return Engine::Read<Settings>(fields); }

void CooldownBarInstaller::InstallBindings(DI::Container& container) {
  auto& bus = container.Resolve<DI::SignalBus>();
  if (!bus.IsDeclared<Game::UI::CooldownBar::Signals::CooldownStartSignal>()) DeclareCooldownBarSignals(bus);
  if (!_settings.CooldownBarPrefab) return;
  Engine::Engine& engine = _context.Engine;
  BindBarPool<CooldownBar>(container, engine, _settings.CooldownBarPrefab, "CooldownBar", "CooldownBar", 3);
  container.BindInterfacesAndSelfTo<CooldownBarManager, DI::IInitializable, DI::IDisposable, DI::ITickable>()
      .FromMethod([&engine](DI::Resolver& r) {
        return std::make_unique<CooldownBarManager>(r.Resolve<BarPool<CooldownBar>>(), r.Resolve<DI::SignalBus>(), ClockOf(r, engine));
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::UI::CooldownBar
