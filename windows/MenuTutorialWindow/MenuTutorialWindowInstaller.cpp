/*
 * Builds the tutorial window for a scene and ties its lifetime to the scene's container.
 * InstallBindings binds two singles: a placement, which places the prefab, constructs the window
 * and later destroys the object, and the window itself, which is read out of that placement. The
 * prefab comes from the settings that ReadSettings fills.
 */
#include "windows/MenuTutorialWindow/MenuTutorialWindowInstaller.h"

#include <memory>

#include "frame/Localization/LocalizationSystem.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneDataError.h"
#include "platform/core/World.h"
#include "platform/di/Container.h"
#include "platform/di/IDisposable.h"
#include "platform/di/SignalBus.h"
#include "services/Analytics/IGameAnalyticsGroup.h"
#include "services/SaveManager/ISaveManager.h"
#include "windows/MenuTutorialWindow/MenuTutorialWindow.h"
#include "windows/WindowManager/WindowCommon.h"
#include "windows/WindowManager/WindowManager.h"

namespace Game::UI::Windows::MenuTutorialWindow {

namespace {

// The window's object lives under the global canvas, which outlives the scene.
struct MenuTutorialPlacement final : DI::IDisposable {
  Engine::Engine* Engine = nullptr;
  Engine::Handle<Engine::GameObject> Root;
  MenuTutorialWindow* Window = nullptr;
  // The window is a component of the root and goes with it, so its pointer is only cleared.
  // Emptying the handle makes a second Dispose find nothing to destroy.
  void Dispose() override {
    Window = nullptr;
    if (Engine::GameObject* root = Root.Get()) Engine->GetWorld().DestroyImmediate(*root);
    Root = {};
  }
};

}  // namespace

const Engine::FieldTable<MenuTutorialWindowInstaller::Settings>& MenuTutorialWindowInstaller::Settings::Fields() {
  // Built on the first call and shared by later ones; it pairs the field's name with the member
  // that receives the value.
  static const Engine::FieldTable<Settings> table{{"MenuTutorialWindowPrefab", &Settings::MenuTutorialWindowPrefab}};
  return table;
}

MenuTutorialWindowInstaller::Settings MenuTutorialWindowInstaller::ReadSettings(const Engine::FieldReader& fields) {
  return Engine::Read<Settings>(fields);
}

void MenuTutorialWindowInstaller::InstallBindings(DI::Container& container) {
  const Engine::Prefab prefab = _settings.MenuTutorialWindowPrefab;
  if (!prefab) throw Engine::SceneDataError("MenuTutorialWindowInstaller: MenuTutorialWindowPrefab is not set");
  Engine::Engine& engine = _context.Engine;
  Tween::TweenSystem& tweens = _tweens;
  // The factory captures the engine, the tweens and a copy of the prefab but not this, so it does
  // not depend on the installer still existing. NonLazy has the window built and registered
  // without waiting for something to resolve it.
  container.BindInterfacesAndSelfTo<MenuTutorialPlacement, DI::IDisposable>()
      .FromMethod([&engine, &tweens, prefab](DI::Resolver& r) {
        auto placement = std::make_unique<MenuTutorialPlacement>();
        placement->Engine = &engine;
        Engine::GameObject& root = WindowCommon::Place(r, engine, prefab, "Windows");
        placement->Root = Engine::Handle<Engine::GameObject>(&root);
        auto& window = root.Add<MenuTutorialWindow>();
        // The values follow the member order of Collaborators. Only the analytics group is
        // optional and may be null.
        window.Construct({r.Resolve<WindowManager>(), r.Resolve<Localization::LocalizationSystem>(),
                          r.Resolve<DI::SignalBus>(), r.TryResolve<Analytics::IGameAnalyticsGroup>(),
                          r.Resolve<Managers::SaveManager::ISaveManager>(), tweens, engine.Time(), engine.Log()});
        window.Initialize();
        placement->Window = &window;
        return placement;
      })
      .AsSingle()
      .NonLazy();
  // Unowned, because the placement destroys the window together with its root. Resolving the
  // placement here ensures that the window has been built.
  container.Bind<MenuTutorialWindow>()
      .FromMethodUnowned([](DI::Resolver& r) { return r.Resolve<MenuTutorialPlacement>().Window; })
      .AsSingle();
}

}  // namespace Game::UI::Windows::MenuTutorialWindow
