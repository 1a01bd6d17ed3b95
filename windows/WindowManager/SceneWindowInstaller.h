#pragma once
#include <string>

#include "platform/context/InstallerRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldTable.h"
#include "platform/di/Installer.h"
#include "windows/WindowManager/SceneWindow.h"

namespace Context {
struct InstallContext;
}
namespace Tween {
class TweenSystem;
}

namespace Game::UI::Windows {

// A window that a scene brings with it (the shop and the lives refill need the scene's wallet): made
// at once from its template under the global canvas's child "Windows", constructed over the scene's
// services, and destroyed with the scene's scope, which takes it out of the registered windows.
// TDerived names itself (`Name`), its template's field (`PrefabField`) and constructs the window
// (`static void Construct(TWindow&, DI::Resolver&, Tween::TweenSystem&, Engine::Engine&)`).
template <typename TDerived, typename TWindow>
class SceneWindowInstaller : public DI::Installer {
 public:
  struct Settings {
    Engine::Prefab Prefab;
    static const Engine::FieldTable<Settings>& Fields() {
      static const Engine::FieldTable<Settings> table{{TDerived::PrefabField, &Settings::Prefab}};
      return table;
    }
  };

  SceneWindowInstaller(Settings settings, Context::InstallContext& context, Tween::TweenSystem& tweens)
      : _settings(std::move(settings)), _context(context), _tweens(tweens) {}
  static Settings ReadSettings(const Engine::FieldReader& fields) { return Engine::Read<Settings>(fields); }

  void InstallBindings(DI::Container& container) override {
    Engine::Engine& engine = _context.Engine;
    Tween::TweenSystem& tweens = _tweens;
    BindSceneWindow<TWindow>(container, engine, _settings.Prefab, TDerived::Name, TDerived::PrefabField,
                             [&engine, &tweens](DI::Resolver& r, TWindow& window) {
                               TDerived::Construct(window, r, tweens, engine);
                               window.Initialize();
                             });
  }

 private:
  Settings _settings;
  Context::InstallContext& _context;
  Tween::TweenSystem& _tweens;
};

}  // namespace Game::UI::Windows
