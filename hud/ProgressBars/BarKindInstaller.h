#pragma once
#include <utility>

#include "platform/context/InstallerRegistry.h"
#include "platform/core/FieldTable.h"
#include "platform/core/SceneData.h"
#include "platform/di/Container.h"
#include "platform/di/Installer.h"
#include "platform/di/SignalBus.h"

namespace Game::UI {

// The installer of one bar kind: it declares the kind's signals and, when the kind's templates are
// authored, binds its pools and its manager (created at once). A scene without the level HUD
// authors none and only gets the signals. `Kind` names its template fields (`First`, and `Second`
// or null), its `StartSignal`, and gives `Declare(bus)` and `Bind(container, engine, first, second)`.
template <typename Kind>
class BarKindInstaller final : public DI::Installer {
 public:
  struct Settings {
    Engine::Prefab First;
    Engine::Prefab Second;
    static const Engine::FieldTable<Settings>& Fields() {
      // Decided at compile time: a kind without a second template never names a null field.
      static const Engine::FieldTable<Settings> table = [] {
        if constexpr (Kind::Second != nullptr)
          return Engine::FieldTable<Settings>{{Kind::First, &Settings::First}, {Kind::Second, &Settings::Second}};
        else
          return Engine::FieldTable<Settings>{{Kind::First, &Settings::First}};
      }();
      return table;
    }
  };

  BarKindInstaller(Settings settings, Context::InstallContext& context)
      : _settings(std::move(settings)), _context(context) {}
  static Settings ReadSettings(const Engine::FieldReader& fields) { return Engine::Read<Settings>(fields); }

  void InstallBindings(DI::Container& container) override {
    auto& bus = container.Resolve<DI::SignalBus>();
    if (!bus.IsDeclared<typename Kind::StartSignal>()) Kind::Declare(bus);
    if (!_settings.First || (Kind::Second && !_settings.Second)) return;
    Kind::Bind(container, _context.Engine, _settings.First, _settings.Second);
  }

 private:
  Settings _settings;
  Context::InstallContext& _context;
};

}  // namespace Game::UI
