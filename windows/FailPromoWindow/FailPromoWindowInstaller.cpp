/*
 * Creates the extra-time window with the level's scope and removes it with that scope. The window
 * hangs under a canvas that outlives the level, so a disposable placement object holds its root
 * and destroys it when the scope is disposed. A second binding hands out the window itself by
 * reading it from the placement, which makes the placement the one place that tracks its lifetime.
 */
#include "windows/FailPromoWindow/FailPromoWindowInstaller.h"

#include <memory>

#include "frame/Localization/LocalizationSystem.h"
#include "kernel/GameManager/IGameManager.h"
#include "kernel/UIIconLocator/IUIIconLocator.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneDataError.h"
#include "platform/core/World.h"
#include "platform/di/Container.h"
#include "platform/di/IDisposable.h"
#include "platform/di/SignalBus.h"
#include "rules/CoinMarket/ILifeMarket.h"
#include "services/SaveManager/ISaveManager.h"
#include "windows/FailPromoWindow/FailPromoWindow.h"
#include "windows/FailPromoWindow/IPopupOpener.h"
#include "windows/WindowManager/WindowCommon.h"
#include "windows/WindowManager/WindowManager.h"

namespace Game::UI::Windows::FailPromoWindow {

namespace {

// The offer's object under the global canvas, which outlives the level: it goes when the level's
// scope does, and with it its place among the windows.
struct FailPromoWindowPlacement final : DI::IDisposable {
  Engine::Engine* Engine = nullptr;
  // A handle rather than a pointer: if the object has already been destroyed, Get returns null and
  // Dispose skips it.
  Engine::Handle<Engine::GameObject> Root;
  // Not owned: the window is a component of Root's object and goes with it.
  FailPromoWindow* Window = nullptr;
  // Clears the window pointer before destroying its object, and empties the handle afterwards, so
  // a repeated call does nothing.
  void Dispose() override {
    Window = nullptr;
    if (Engine::GameObject* root = Root.Get()) Engine->GetWorld().DestroyImmediate(*root);
    Root = {};
  }
};

}  // namespace

// Ties the scene data's field name to the member. The table is built on first use and shared from
// then on.
const Engine::FieldTable<FailPromoWindowInstaller::Settings>& FailPromoWindowInstaller::Settings::Fields() {
  static const Engine::FieldTable<Settings> table{{"FailPromoWindowPrefab", &Settings::FailPromoWindowPrefab}};
  return table;
}

FailPromoWindowInstaller::Settings FailPromoWindowInstaller::ReadSettings(const Engine::FieldReader& fields) {
  return Engine::Read<Settings>(fields);
}

void FailPromoWindowInstaller::InstallBindings(DI::Container& container) {
  // Fails at install time, before anything is bound, instead of later when the window is placed.
  if (!_settings.FailPromoWindowPrefab)
    throw Engine::SceneDataError("FailPromoWindowInstaller: FailPromoWindowPrefab is not set");
  // Local references let the lambda below work without capturing the installer.
  Engine::Engine& engine = _context.Engine;
  Tween::TweenSystem& tweens = _tweens;
  // Bound both as IDisposable, for the scope's end, and as itself, for the FailPromoWindow binding
  // below to resolve.
  container.BindInterfacesAndSelfTo<FailPromoWindowPlacement, DI::IDisposable>()
      .FromMethod([&engine, &tweens, prefab = _settings.FailPromoWindowPrefab](DI::Resolver& r) {
        auto placement = std::make_unique<FailPromoWindowPlacement>();
        placement->Engine = &engine;
        Engine::GameObject& root = WindowCommon::Place(r, engine, prefab, "Windows");
        placement->Root = Engine::Handle<Engine::GameObject>(&root);
        auto& window = root.Add<FailPromoWindow>();
        // Matched to Collaborators by position. The popup opener may be missing; a refused
        // purchase then just logs.
        window.Construct({r.Resolve<WindowManager>(), r.Resolve<Managers::GameManager::IGameManager>(),
                          r.Resolve<DI::SignalBus>(), r.Resolve<Systems::CoinMarket::ILevelTimeMarket>(),
                          r.Resolve<Managers::SaveManager::ISaveManager>(),
                          r.Resolve<Localization::LocalizationSystem>(), r.Resolve<IUIIconLocator>(),
                          r.TryResolve<IPopupOpener>(), tweens, engine.Time(), engine.Log()});
        // Called by hand, after Construct, because the window is not bound as IInitializable; it
        // leaves the offer hidden.
        window.Initialize();
        placement->Window = &window;
        return placement;
      })
      .AsSingle()
      .NonLazy();
  // Unowned, since the container must not delete a component that belongs to the placed object.
  container.Bind<FailPromoWindow>()
      .FromMethodUnowned([](DI::Resolver& r) { return r.Resolve<FailPromoWindowPlacement>().Window; })
      .AsSingle();
}

}  // namespace Game::UI::Windows::FailPromoWindow
