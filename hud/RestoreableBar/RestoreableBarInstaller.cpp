#include "hud/RestoreableBar/RestoreableBarInstaller.h"

#include "hud/ProgressBars/BarInstall.h"
#include "hud/RestoreableBar/RestoreableBarManager.h"
#include "kernel/ProgressBars/ProgressBarSignals.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/FieldTable.h"
#include "platform/di/SignalBus.h"

namespace Game::UI::RestoreableBar {

const Engine::FieldTable<RestoreableBarInstaller::Settings>& RestoreableBarInstaller::Settings::Fields() {
  static const Engine::FieldTable<Settings> table{{"RestoreableBarPrefab", &Settings::RestoreableBarPrefab}};
  return table;
}

RestoreableBarInstaller::Settings RestoreableBarInstaller::ReadSettings(const Engine::FieldReader& fields) { return Engine::Read<Settings>(fields); }

void RestoreableBarInstaller::InstallBindings(DI::Container& container) {
  auto& bus = container.Resolve<DI::SignalBus>();
  if (!bus.IsDeclared<Game::UI::RestoreableBar::Signals::RestoreableStartRestoreSignal>()) DeclareRestoreableBarSignals(bus);
  if (!_settings.RestoreableBarPrefab) return;
  Engine::Engine& engine = _context.Engine;
  BindBarPool<RestoreableBar>(container, engine, _settings.RestoreableBarPrefab, "RestoreableBar", "RestoreableBar", 5);
  container.BindInterfacesAndSelfTo<RestoreableBarManager, DI::IInitializable, DI::IDisposable, DI::ITickable>()
      .FromMethod([&engine](DI::Resolver& r) {
        return std::make_unique<RestoreableBarManager>(r.Resolve<BarPool<RestoreableBar>>(), r.Resolve<DI::SignalBus>(), ClockOf(r, engine));
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::UI::RestoreableBar
