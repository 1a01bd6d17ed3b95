/*
 * Sets up the hint bubbles of a level: checks the templates, builds the pools and binds the
 * manager with its two handlers. The pools are built from the inside out, because each row is
 * installed with the item pools and each bubble with the row pool. The manager and handlers are
 * bound as factories that fetch their dependencies from the resolver, and both handlers work
 * through the same single manager.
 */
#include "hud/UIHint/UIHintManagerInstaller.h"

#include <memory>

#include "frame/Cameras/CameraView.h"
#include "frame/Cameras/InterfaceCamera.h"
#include "frame/GameManager/GamePauseManager.h"
#include "hud/Canvases/CanvasPaths.h"
#include "hud/Canvases/HudContext.h"
#include "hud/UIHint/InputOverHintHandler.h"
#include "hud/UIHint/TaskCreationFailedHandler.h"
#include "hud/UIHint/UIHintManager.h"
#include "kernel/Async/AsyncManager.h"
#include "kernel/GameManager/IGameManager.h"
#include "kernel/UIIconLocator/IUIIconLocator.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/SceneDataError.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "rules/ResourceManager/ResourceManager.h"
#include "workers/tasks/TaskManager.h"

namespace Game::UI {

namespace {

// The pools live in the container with the scope; each is made now, full to its initial size.
template <typename Pool, typename... Args>
Pool& BindPool(DI::Container& container, Args&&... args) {
  // The reference is taken before ownership moves to the container, as the pointer is empty
  // afterwards. The pool itself does not move, so the reference stays good for as long as the
  // container keeps it.
  auto pool = std::make_unique<Pool>(std::forward<Args>(args)...);
  Pool& made = *pool;
  container.Bind<Pool>().FromInstance(std::move(pool));
  return made;
}

void RequireTemplate(const Engine::Prefab& prefab, const char* field) {
  if (!prefab) throw Engine::SceneDataError(std::string("UIHintManagerInstaller: ") + field + " is not set");
}

}  // namespace

void UIHintManagerInstaller::InstallBindings(DI::Container& container) {
  // All templates are checked before anything is bound, so a missing one stops the install with
  // its field named and no pool half set up.
  RequireTemplate(_settings.HintPrefab, "HintPrefab");
  RequireTemplate(_settings.HintRowItemPrefab, "HintRowItemPrefab");
  RequireTemplate(_settings.HintRowItemNegativePrefab, "HintRowItemNegativePrefab");
  RequireTemplate(_settings.HintRowItemMixedPrefab, "HintRowItemMixedPrefab");
  RequireTemplate(_settings.HintRowItemTextPrefab, "HintRowItemTextPrefab");
  RequireTemplate(_settings.HintRowPrefab, "HintRowPrefab");
  Engine::GameObject& home = RequireNode(_canvas, "Hints", "of the level");
  Engine::Engine& engine = _context.Engine;
  Engine::ObjectBuilder& builder = engine.Builder();
  auto& hud = container.Resolve<HudContext>();
  // The icon locator, the random source and the interface camera are optional, hence TryResolve.
  // Without a locator the bubbles ask for no pictures, and without a camera they are never moved
  // to fit the screen.
  IUIIconLocator* locator = container.TryResolve<IUIIconLocator>();
  Engine::IRandom* random = container.TryResolve<Engine::IRandom>();
  if (!random) {
    // Static because the bubbles keep a reference to it long after this function returns; later
    // installs that need a fallback share the same one.
    static Engine::SeededRandom fallback;
    random = &fallback;
  }
  auto* interfaceCamera = container.TryResolve<Managers::CameraManager::InterfaceCamera>();

  auto& plus = BindPool<UIHintRowItemPool>(container, builder, _settings.HintRowItemPrefab, home, ItemPoolSize,
                                           "HintRowItem", [locator](Engine::GameObject& copy) -> UIHintRowItem& {
                                             return InstallUIHintRowItem(copy, locator);
                                           });
  auto& negative = BindPool<UIHintRowItemNegativePool>(
      container, builder, _settings.HintRowItemNegativePrefab, home, ItemPoolSize, "HintRowItemNegative",
      [locator](Engine::GameObject& copy) -> UIHintRowItemNegative& { return InstallUIHintRowItemNegative(copy, locator); });
  auto& mixed = BindPool<UIHintRowItemMixedPool>(
      container, builder, _settings.HintRowItemMixedPrefab, home, ItemPoolSize, "HintRowItemMixed",
      [locator](Engine::GameObject& copy) -> UIHintRowItemMixed& { return InstallUIHintRowItemMixed(copy, locator); });
  auto& text = BindPool<UIHintRowItemTextPool>(
      container, builder, _settings.HintRowItemTextPrefab, home, ItemPoolSize, "HintRowItemText",
      [locator](Engine::GameObject& copy) -> UIHintRowItemText& { return InstallUIHintRowItemText(copy, locator); });
  // Bundles the four item pools for the row installer below, whose lambda keeps its own copy of
  // the bundle.
  const UIHintRowItemPools items{plus, negative, mixed, text};
  auto& rows = BindPool<UIHintRowPool>(container, builder, _settings.HintRowPrefab, home, RowPoolSize, "HintRow",
                                       [items](Engine::GameObject& copy) -> UIHintRow& { return InstallUIHintRow(copy, items); });
  // The camera is passed as a function, so each fit asks for the view that exists at that time. It
  // gives null when there is no interface camera or no view yet, and the fit is then skipped.
  UIHint::Services services{engine, hud.Tweens, *random, locator, [interfaceCamera]() -> Render::Camera* {
                              auto* view = interfaceCamera ? interfaceCamera->GetView() : nullptr;
                              return view ? view->GetEngineCamera() : nullptr;
                            }};
  // Must come after the row pool, which the lambda captures by reference; the container owns that
  // pool, so the reference outlives this function.
  BindPool<UIHintPool>(container, builder, _settings.HintPrefab, home, HintPoolSize, "Hint",
                       [services, &rows](Engine::GameObject& copy) -> UIHint& { return InstallUIHint(copy, services, rows); });

  container.BindInterfacesAndSelfTo<UIHintManager, IUIHintManager, DI::IInitializable, DI::IDisposable>()
      .FromMethod([](DI::Resolver& r) {
        return std::make_unique<UIHintManager>(r.Resolve<UIHintPool>(), r.Resolve<DI::SignalBus>());
      })
      .AsSingle()
      .NonLazy();
  // The resource and pause managers may be absent: the handler then lists the full cost as missing
  // and does not wait for a pause to end.
  container.BindInterfacesAndSelfTo<TaskCreationFailedHandler, DI::IInitializable, DI::IDisposable>()
      .FromMethod([](DI::Resolver& r) {
        return std::make_unique<TaskCreationFailedHandler>(
            r.Resolve<Managers::AsyncManager::AsyncManager>(), r.Resolve<DI::SignalBus>(), r.Resolve<UIHintManager>(),
            r.TryResolve<Managers::ResourceManager::ResourceManager>(),
            r.TryResolve<Managers::GameManager::GamePauseManager>());
      })
      .AsSingle()
      .NonLazy();
  // Takes the same manager as the handler above, so a bubble from either one replaces whatever the
  // other shows over the same object. The game and pause managers are optional here and arrive as
  // null when they are not bound.
  container.BindInterfacesAndSelfTo<InputOverHintHandler, DI::IInitializable, DI::IDisposable>()
      .FromMethod([](DI::Resolver& r) {
        return std::make_unique<InputOverHintHandler>(
            r.Resolve<UIHintManager>(), r.Resolve<Managers::TaskManager::TaskManager>(), r.Resolve<DI::SignalBus>(),
            r.TryResolve<Managers::GameManager::IGameManager>(), r.TryResolve<Managers::GameManager::GamePauseManager>());
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::UI
