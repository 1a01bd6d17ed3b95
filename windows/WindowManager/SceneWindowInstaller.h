#pragma once
#include <exception>
#include <memory>
#include <string>

#include "platform/context/InstallerRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneDataError.h"
#include "platform/core/World.h"
#include "platform/di/Container.h"
#include "platform/di/IDisposable.h"
#include "platform/di/Installer.h"
#include "windows/WindowManager/WindowCommon.h"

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

  // Before the window goes, the window's own OnSceneEnd (when it has one) settles what it still owes.
  struct Placement final : DI::IDisposable {
    Engine::Engine* Engine = nullptr;
    Engine::Handle<Engine::GameObject> Root;
    TWindow* Window = nullptr;
    void Dispose() override {
      if (Window) {
        if constexpr (requires(TWindow& w) { w.OnSceneEnd(); }) {
          try {
            Window->OnSceneEnd();
          } catch (const std::exception& e) {
            // What the scene had to take it is already gone with it.
            Engine->Log().Error(std::string(TDerived::Name) + ": what the window still owed is lost with the scene: " + e.what());
          }
        }
      }
      Window = nullptr;
      if (Engine::GameObject* root = Root.Get()) Engine->GetWorld().DestroyImmediate(*root);
      Root = {};
    }
  };

  SceneWindowInstaller(Settings settings, Context::InstallContext& context, Tween::TweenSystem& tweens)
      : _settings(std::move(settings)), _context(context), _tweens(tweens) {}
  static Settings ReadSettings(const Engine::FieldReader& fields) { return Engine::Read<Settings>(fields); }

  void InstallBindings(DI::Container& container) override {
    if (!_settings.Prefab)
      throw Engine::SceneDataError(std::string(TDerived::Name) + ": " + TDerived::PrefabField + " is not set");
    Engine::Engine& engine = _context.Engine;
    Tween::TweenSystem& tweens = _tweens;
    container.template BindInterfacesAndSelfTo<Placement, DI::IDisposable>()
        .FromMethod([&engine, &tweens, prefab = _settings.Prefab](DI::Resolver& r) {
          auto placement = std::make_unique<Placement>();
          placement->Engine = &engine;
          Engine::GameObject& root = WindowCommon::Place(r, engine, prefab, "Windows");
          placement->Root = Engine::Handle<Engine::GameObject>(&root);
          auto& window = root.template Add<TWindow>();
          TDerived::Construct(window, r, tweens, engine);
          window.Initialize();
          placement->Window = &window;
          return placement;
        })
        .AsSingle()
        .NonLazy();
    container.template Bind<TWindow>()
        .FromMethodUnowned([](DI::Resolver& r) { return r.Resolve<Placement>().Window; })
        .AsSingle();
  }

 private:
  Settings _settings;
  Context::InstallContext& _context;
  Tween::TweenSystem& _tweens;
};

}  // namespace Game::UI::Windows
