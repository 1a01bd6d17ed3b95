/*
 * Binds the pools and managers of the effects drawn on the global canvas. InstallBindings finds
 * the canvas, then runs one step for each kind of item; the win stars are handed to their own
 * installer. A step binds a pool through BindPool and then a manager that resolves that pool.
 * Canvas nodes and templates are checked while installing, whereas the managers' other services
 * are resolved only when the binding methods run.
 */
#include "effects/ProjectEffectsInstaller/ProjectEffectsInstaller.h"

#include <memory>
#include <string>

#include "effects/Common/CanvasPools.h"
#include "effects/FXChestItemManager/FXChestItemManager.h"
#include "effects/FXCoinManager/FXCoinManager.h"
#include "effects/FXDroppableItemManager/FXDroppableItemManager.h"
#include "effects/FXWinStarManager/FXWinStarInstaller.h"
#include "frame/Cameras/InterfaceCamera.h"
#include "frame/Canvases/UIGlobalCanvas.h"
#include "kernel/Async/AsyncManager.h"
#include "kernel/UIIconLocator/IUIIconLocator.h"
#include "kernel/WindowManager/IWindowManager.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/SceneDataError.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"

namespace Game::Effects {

namespace {

constexpr int DroppableItemsPoolSize = 3;
constexpr int CoinsPoolSize = 10;
constexpr int ChestItemsPoolSize = 3;

constexpr FX::CanvasPools GlobalCanvas{"ProjectEffectsInstaller", "global canvas"};

// Binds the pool of `TItem` made from the template `prefab` (authored as `field`) under the node `name`
// of the global canvas.
template <typename TPool, typename TItem>
void BindPool(DI::Container& container, Engine::Engine& engine, Engine::GameObject& canvas, const std::string& name,
              const Engine::Prefab& prefab, const char* field, int initialSize) {
  // Looked up here and not inside the binding method, so a missing node or template stops the
  // install instead of the first use of the pool. The method keeps copies of the node and template
  // but only a reference to the engine, which must outlive the binding.
  const auto node = GlobalCanvas.RequireNode(canvas, name);
  const Engine::Prefab item = GlobalCanvas.RequireTemplate(prefab, field);
  container.Bind<TPool>()
      .FromMethod([&engine, item, node, initialSize](DI::Resolver&) {
        return GlobalCanvas.MakePool<TPool, TItem>(engine, item, node, initialSize);
      })
      .AsSingle();
}

// The scope's random source when one is bound (tests seed it), else one of our own.
Engine::IRandom& RandomOf(DI::Resolver& r, const std::shared_ptr<Engine::SeededRandom>& own) {
  // The result is a reference in both cases. When it refers to `own`, the caller has to keep that
  // pointer alive for as long as the reference is used.
  Engine::IRandom* random = r.TryResolve<Engine::IRandom>();
  return random ? *random : *own;
}

}  // namespace

// An absent field is no error here: its prefab stays as default-constructed, and RequireTemplate
// judges it during the install.
ProjectEffectsInstaller::Settings ProjectEffectsInstaller::ReadSettings(const Engine::FieldReader& fields) {
  Settings settings;
  if (fields.Has("FXDroppablePrefab")) settings.FXDroppablePrefab = fields.PrefabRef("FXDroppablePrefab");
  if (fields.Has("Coin")) settings.Coin = fields.PrefabRef("Coin");
  if (fields.Has("Star")) settings.Star = fields.PrefabRef("Star");
  if (fields.Has("FXChestPrefab")) settings.FXChestPrefab = fields.PrefabRef("FXChestPrefab");
  return settings;
}

void ProjectEffectsInstaller::InstallBindings(DI::Container& container) {
  // Uses TryResolve so that a missing canvas is reported with this installer's name and the order
  // that was broken.
  auto* global = container.TryResolve<UI::UIGlobalCanvas>();
  if (!global) throw Engine::SceneDataError("ProjectEffectsInstaller: no global canvas is bound before it");
  Engine::GameObject& canvas = global->GetGameObject();
  InstallDroppableItems(container, canvas);
  InstallCoins(container, canvas);
  // The star template is checked here under this installer's field name, "Star", because the
  // nested installer holds it as its `Coin`.
  FX::FXWinStarInstaller({GlobalCanvas.RequireTemplate(_settings.Star, "Star")}, _context, _tweens)
      .InstallBindings(container);
  InstallChestItems(container, canvas);
}

void ProjectEffectsInstaller::InstallDroppableItems(DI::Container& container, Engine::GameObject& canvas) {
  Engine::Engine& engine = _context.Engine;
  Tween::TweenSystem& tweens = _tweens;
  BindPool<FX::FXDroppableItemPool, FX::FXDroppableItem>(container, engine, canvas, "FXDroppableItems",
                                                         _settings.FXDroppablePrefab, "FXDroppablePrefab",
                                                         DroppableItemsPoolSize);
  // The binding method shares ownership of this source, since the manager is handed no more than a
  // reference to it. It must be captured by value; a plain local would be gone by the time the
  // manager draws from it.
  auto own = std::make_shared<Engine::SeededRandom>();
  // One instance answers for the class, its interface and IDisposable. NonLazy has it made without
  // waiting for somebody to ask for it.
  container.BindInterfacesAndSelfTo<FX::FXDroppableItemManager, FX::IFXDroppableItemManager, DI::IDisposable>()
      .FromMethod([&engine, &tweens, own](DI::Resolver& r) {
        // Services are given by position, so their order must match the struct's. Those fetched
        // with Resolve are required; the camera and the icon locator come from TryResolve and may
        // be null.
        return std::make_unique<FX::FXDroppableItemManager>(FX::FXDroppableItemManager::Services{
            r.Resolve<Managers::AsyncManager::AsyncManager>(), r.Resolve<DI::SignalBus>(),
            r.Resolve<FX::FXDroppableItemPool>(), r.TryResolve<Managers::CameraManager::InterfaceCamera>(),
            r.TryResolve<UI::IUIIconLocator>(), engine, tweens, RandomOf(r, own)});
      })
      .AsSingle()
      .NonLazy();
}

void ProjectEffectsInstaller::InstallCoins(DI::Container& container, Engine::GameObject& canvas) {
  Engine::Engine& engine = _context.Engine;
  Tween::TweenSystem& tweens = _tweens;
  // The coins hang under "FXWinItems", the node the win stars use as well, so renaming it on the
  // canvas affects both.
  BindPool<FX::FXCoinPool, FX::FXCoin>(container, engine, canvas, "FXWinItems", _settings.Coin, "Coin", CoinsPoolSize);
  auto own = std::make_shared<Engine::SeededRandom>();
  container.BindInterfacesAndSelfTo<FX::FXCoinManager, FX::IFXCoinManager, DI::IDisposable>()
      .FromMethod([&engine, &tweens, own](DI::Resolver& r) {
        // The canvas is optional for the manager, although InstallBindings has already insisted on
        // one for the pools.
        return std::make_unique<FX::FXCoinManager>(FX::FXCoinManager::Services{
            r.Resolve<FX::FXCoinPool>(), r.Resolve<UI::Windows::IWindowManager>(), r.TryResolve<UI::UIGlobalCanvas>(),
            r.Resolve<DI::SignalBus>(), tweens, RandomOf(r, own), engine.Log(), engine});
      })
      .AsSingle()
      .NonLazy();
}

void ProjectEffectsInstaller::InstallChestItems(DI::Container& container, Engine::GameObject& canvas) {
  Engine::Engine& engine = _context.Engine;
  Tween::TweenSystem& tweens = _tweens;
  // The pool is bound before the manager that resolves it, as in the other steps.
  BindPool<FX::FXChestItemPool, FX::FXChestItem>(container, engine, canvas, "FXChest", _settings.FXChestPrefab,
                                                 "FXChestPrefab", ChestItemsPoolSize);
  // Each kind of item gets a fallback source of its own, so without a bound IRandom the three
  // managers do not draw from one shared sequence.
  auto own = std::make_shared<Engine::SeededRandom>();
  container.BindInterfacesAndSelfTo<FX::FXChestItemManager, FX::IFXChestItemManager, DI::IDisposable>()
      .FromMethod([&engine, &tweens, own](DI::Resolver& r) {
        // Only the icon locator may be null here; the pool, the signal bus and the async manager
        // must be bound by the time this runs.
        return std::make_unique<FX::FXChestItemManager>(FX::FXChestItemManager::Services{
            r.Resolve<Managers::AsyncManager::AsyncManager>(), r.Resolve<FX::FXChestItemPool>(),
            r.Resolve<DI::SignalBus>(), r.TryResolve<UI::IUIIconLocator>(), tweens, RandomOf(r, own), engine.Log()});
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::Effects
