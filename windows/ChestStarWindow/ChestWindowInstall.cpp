/*
 * Places a chest window in the scene's scope and takes it down again. InstallBindings checks the
 * prefab and binds a placement, whose factory copies the template under the global canvas, adds
 * the window component, then calls Construct and Initialize in that order. The window is also
 * bound under its own type, as a view into that placement. When the scope disposes the placement,
 * it pays the coins in flight and destroys the object.
 */
#include "windows/ChestStarWindow/ChestWindowInstall.h"

#include <memory>
#include <string>

#include "frame/Localization/LocalizationSystem.h"
#include "kernel/FXChestItem/IFXChestItemManager.h"
#include "kernel/FXDroppableItem/IFXDroppableItemManager.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneDataError.h"
#include "platform/core/World.h"
#include "platform/di/Container.h"
#include "platform/di/IDisposable.h"
#include "platform/di/SignalBus.h"
#include "rules/ChestManager/ChestManager.h"
#include "rules/CoinManager/CoinManager.h"
#include "rules/StarManager/StarManager.h"
#include "services/Analytics/IGameAnalyticsGroup.h"
#include "windows/ChestLevelWindow/ChestLevelWindow.h"
#include "windows/ChestLevelWindow/ChestLevelWindowInstaller.h"
#include "windows/ChestStarWindow/ChestStarWindow.h"
#include "windows/ChestStarWindow/ChestStarWindowInstaller.h"
#include "windows/WindowManager/WindowCommon.h"
#include "windows/WindowManager/WindowManager.h"

namespace Game::UI::Windows::ChestStarWindow {

namespace {

// The window's object under the global canvas, which outlives the scene: it goes when the scene's
// scope does, and with it its place among the windows.
template <typename TWindow>
struct ChestWindowPlacement final : DI::IDisposable {
  Engine::Engine* Engine = nullptr;
  Engine::Handle<Engine::GameObject> Root;
  TWindow* Window = nullptr;
  // The order matters: the payment needs the window alive, and destroying the root takes the
  // window with it. A second call finds both empty and does nothing.
  void Dispose() override {
    // The coin counter goes with the scene: what is still flying to it is paid before.
    if (Window) Window->PayCoinsInFlight();
    Window = nullptr;
    // The handle gives null if the object is already gone, so it is not destroyed twice.
    if (Engine::GameObject* root = Root.Get()) Engine->GetWorld().DestroyImmediate(*root);
    Root = {};
  }
};

}  // namespace

template <typename TWindow>
const Engine::FieldTable<typename ChestWindowInstaller<TWindow>::Settings>& ChestWindowInstaller<TWindow>::Settings::Fields() {
  // One table for each window type, built on first use; the key comes from the type's PrefabField.
  static const Engine::FieldTable<Settings> table{{TWindow::PrefabField, &Settings::Prefab}};
  return table;
}

template <typename TWindow>
typename ChestWindowInstaller<TWindow>::Settings ChestWindowInstaller<TWindow>::ReadSettings(
    const Engine::FieldReader& fields) {
  return Engine::Read<Settings>(fields);
}

template <typename TWindow>
void ChestWindowInstaller<TWindow>::InstallBindings(DI::Container& container) {
  // A copy, since the factory below captures it by value and so does not depend on this installer
  // still existing.
  const Engine::Prefab prefab = _settings.Prefab;
  // Fails while binding, with the installer and field named, rather than later when the window is
  // placed.
  if (!prefab) throw Engine::SceneDataError(std::string(TWindow::InstallerName) + ": " + TWindow::PrefabField + " is not set");
  Engine::Engine& engine = _context.Engine;
  Tween::TweenSystem& tweens = _tweens;
  using Placement = ChestWindowPlacement<TWindow>;
  container.BindInterfacesAndSelfTo<Placement, DI::IDisposable>()
      .FromMethod([&engine, &tweens, prefab](DI::Resolver& r) {
        auto placement = std::make_unique<Placement>();
        placement->Engine = &engine;
        Engine::GameObject& root = WindowCommon::Place(r, engine, prefab, "Windows");
        placement->Root = Engine::Handle<Engine::GameObject>(&root);
        auto& window = root.Add<TWindow>();
        // Kept for the two effect lookups, which search the scope anew at each call. An effect
        // bound after this window is built can therefore still be found.
        DI::Container* scope = &r.Scope();
        // Analytics is the one collaborator resolved here that may be absent; the window then gets
        // null and checks for it.
        window.Construct({r.Resolve<WindowManager>(), r.Resolve<Localization::LocalizationSystem>(),
                          r.Resolve<DI::SignalBus>(), r.TryResolve<Analytics::IGameAnalyticsGroup>(),
                          r.Resolve<Managers::StarManager::StarManager>(),
                          r.Resolve<Managers::ChestManager::ChestManager>(),
                          r.Resolve<Managers::CoinManager::CoinManager>(),
                          [scope] { return scope->TryResolve<FX::IFXChestItemManager>(); },
                          [scope] { return scope->TryResolve<FX::IFXDroppableItemManager>(); }, tweens, engine.Time(),
                          engine.Log()});
        window.Initialize();
        // Set last, so the placement never points at a half-built window.
        placement->Window = &window;
        return placement;
      })
      .AsSingle()
      .NonLazy();
  // Unowned because the component belongs to its game object; the container must not delete it as
  // well. Resolving the placement first ensures that the window exists.
  container.Bind<TWindow>()
      .FromMethodUnowned([](DI::Resolver& r) { return r.Resolve<Placement>().Window; })
      .AsSingle();
}

// The template's bodies are in this source file, so another window type needs its own line here to
// link.
template class ChestWindowInstaller<ChestStarWindow>;
template class ChestWindowInstaller<ChestLevelWindow::ChestLevelWindow>;

}  // namespace Game::UI::Windows::ChestStarWindow
