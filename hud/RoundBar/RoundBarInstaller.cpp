#include "hud/RoundBar/RoundBarInstaller.h"

#include "hud/ProgressBars/BarInstall.h"
#include "hud/RoundBar/RoundBarManager.h"
#include "kernel/ProgressBars/ProgressBarSignals.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/FieldTable.h"
#include "platform/di/SignalBus.h"

namespace Game::UI::RoundBar {

const Engine::FieldTable<RoundBarInstaller::Settings>& RoundBarInstaller::Settings::Fields() {
  static const Engine::FieldTable<Settings> table{{"InteractionBarPrefab", &Settings::InteractionBarPrefab}};
  return table;
}

RoundBarInstaller::Settings RoundBarInstaller::ReadSettings(const Engine::FieldReader& fields) { return Engine::Read<Settings>(fields); }

void RoundBarInstaller::InstallBindings(DI::Container& container) {
  auto& bus = container.Resolve<DI::SignalBus>();
  if (!bus.IsDeclared<Game::UI::RoundBar::Signals::RestoreableTapStartSignal>()) DeclareRoundBarSignals(bus);
  if (!_settings.InteractionBarPrefab) return;
  Engine::Engine& engine = _context.Engine;
  BindBarPool<RoundBar>(container, engine, _settings.InteractionBarPrefab, "RoundBar", "RoundBar", 5);
  container.BindInterfacesAndSelfTo<RoundBarManager, DI::IInitializable, DI::IDisposable, DI::ITickable>()
      .FromMethod([&engine](DI::Resolver& r) {
        return std::make_unique<RoundBarManager>(r.Resolve<BarPool<RoundBar>>(), r.Resolve<DI::SignalBus>(), ClockOf(r, engine));
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::UI::RoundBar
