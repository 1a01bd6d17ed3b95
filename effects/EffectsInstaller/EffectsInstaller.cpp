/*
 * Binds the level's visual effects into the dependency container: pools of items, the managers
 * that use them and the handlers that answer signals. ReadSettings gathers the optional prefabs
 * from the scene's fields; InstallBindings then decides from them and from the HUD canvas which
 * effects the scene gets. Canvas items hang under named nodes of that canvas, while world items
 * share one group object in the level scene. Nodes are looked up while the bindings are installed,
 * but the pools and managers bound here are built later, in the binding methods, when the
 * container resolves them.
 */
#include "effects/EffectsInstaller/EffectsInstaller.h"

#include <memory>
#include <string>

#include "effects/FXAdditionalWorker/FXAdditionalWorkerManager.h"
#include "effects/Common/CanvasPools.h"
#include "effects/FXArrow/FXArrowManager.h"
#include "effects/FXBonusSlot/FXBonusSlotManager.h"
#include "effects/FXDust/FXDustManager.h"
#include "effects/FXDropResourcesManager/FXDropResourcesManager.h"
#include "effects/FXFloatingResourcesManager/FXFloatingResourcesManager.h"
#include "effects/FXFlyingGoalManager/FXFlyingGoalManager.h"
#include "effects/FXHammerManager/FXHammerManager.h"
#include "effects/FXOutlineManager/FXOutlineManager.h"
#include "effects/FXPlayer/FXPlayerInstaller.h"
#include "effects/FXStartPack/FXStartPack.h"
#include "effects/FXTaskMarkerFailed/FXTaskMarkerFailedManager.h"
#include "effects/FXUpgradeBuilding/FXUpgradeBuilding.h"
#include "effects/FXWin/FXWin.h"
#include "effects/Handlers/FXBonusApplyHandler.h"
#include "effects/Handlers/TaskFailedNotifyHandler.h"
#include "effects/Handlers/TaskNotEnoughResourcesHandler.h"
#include "effects/Handlers/TaskPathBlockedHandler.h"
#include "effects/Handlers/TaskStartNotifyHandler.h"
#include "frame/Audio/AudioManager.h"
#include "frame/Audio/IAudioLoader.h"
#include "frame/Canvases/UIGameCanvas.h"
#include "kernel/Async/AsyncManager.h"
#include "kernel/Interactable/IInteractableManager.h"
#include "kernel/UIGoalDisplay/IUIGoalDisplay.h"
#include "kernel/UIIconLocator/IUIIconLocator.h"
#include "kernel/UIResourceDisplay/IUIResourceDisplay.h"
#include "kernel/UITimeDisplay/IUITimeDisplay.h"
#include "kernel/WindowManager/IOpenedWindows.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/context/TemplateList.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/SceneDataError.h"
#include "platform/core/World.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "rules/LevelSettingsManager/LevelSettingsManager.h"
#include "rules/ResourceManager/ResourceManager.h"
#include "rules/TimeManager/TimeManager.h"

namespace Game::Effects {

namespace {

// The number of items a pool starts with. The pools are set to expand one item at a time, so a
// size is a starting point and not a cap: a third arrow shown at once makes the pool of 2 grow to
// 3.
constexpr int FloatingResourcesPoolSize = 15;
constexpr int DroppableResourcesPoolSize = 10;
constexpr int TaskMarkerFailedPoolSize = 5;
constexpr int ArrowPoolSize = 2;
constexpr int PathDotPoolSize = 2;
constexpr int HammerPoolSize = 5;
constexpr int BonusSlotEffectPoolSize = 2;
constexpr int OutlinePoolSize = 10;
constexpr int DustPoolSize = 3;
constexpr int AdditionalWorkerPoolSize = 1;
constexpr int FlyingGoalPoolSize = 2;

// The level scene's object for pooled effects, made when the first pool asks for it.
FX::FXPlayerInstaller::GroupSource DefaultParent(Engine::Engine& engine, int sceneId) {
  // Copies of the returned function share this handle, so the pools that receive them end up under
  // the same group. Being a handle and not a pointer, it reads as null once the group is
  // destroyed, and the next call then makes a new group.
  auto made = std::make_shared<Engine::Handle<Engine::GameObject>>();
  return [&engine, sceneId, made]() -> Engine::GameObject& {
    if (Engine::GameObject* group = made->Get()) return *group;
    Engine::World& world = engine.GetWorld();
    const Engine::SceneId previous = world.ActiveScene();
    // The level scene is active just for the Create call, so that the group belongs to it, and the
    // previous scene is put back straight after. If no scene has this id, the group is made in
    // whichever scene is active.
    if (world.GetScene(sceneId)) world.SetActiveScene(sceneId);
    Engine::GameObject& group = world.Create("Effects");
    world.SetActiveScene(previous);
    *made = &group;
    return group;
  };
}

// Both texts only go into error messages. They are views of string literals, so the constant can
// be used from binding methods that run at any later time.
constexpr FX::CanvasPools GameCanvas{"EffectsInstaller", "game canvas"};

Engine::Handle<Engine::GameObject> RequireNode(Engine::GameObject& canvas, const std::string& name) {
  return GameCanvas.RequireNode(canvas, name);
}

Engine::Prefab RequireTemplate(const Engine::Prefab& prefab, const char* field) {
  return GameCanvas.RequireTemplate(prefab, field);
}

// Called from binding methods, so a node found during the install may have been destroyed since;
// that is why it travels as a handle, which MakePool checks again before it builds the pool.
template <typename TPool, typename TItem>
std::unique_ptr<TPool> MakePool(Engine::Engine& engine, const Engine::Prefab& prefab,
                                const Engine::Handle<Engine::GameObject>& node, int initialSize) {
  return GameCanvas.MakePool<TPool, TItem>(engine, prefab, node, initialSize);
}

// A pool of world items made from `prefab` under the level scene's object for effects.
template <typename TPool, typename TItem>
std::unique_ptr<TPool> MakeScenePool(Engine::Engine& engine, const Engine::Prefab& prefab,
                                     const FX::FXPlayerInstaller::GroupSource& defaultParent, int initialSize) {
  // defaultParent() is called as the pool is built and not when it is bound, so a scene whose
  // world pools are never resolved gets no group object from them.
  return std::make_unique<TPool>(DI::MemoryPoolSettings{initialSize, DI::PoolExpandMethod::OneAtATime},
                                 Helpers::ComponentFromPrefabFactory<TItem>(prefab, engine.Builder(), defaultParent(), false));
}

// A scene without the level's HUD has no counters to fly to and no canvas for labels: its yields
// are not shown.
class WithoutHud final : public FX::IFXDropResourcesManager, public FX::IFXFloatingResourcesManager {
 public:
  // Swallows the yield, so that callers can resolve the interface and call it in any scene without
  // asking whether there is a HUD.
  void DropResources(const std::vector<Entities::ResourceStack>&, Engine::Vec3, bool) override {}
};

}  // namespace

// Reading never fails for an absent prefab: the field keeps its default, and the install methods
// judge what that means. Without ArrowPrefab the arrow is simply not bound, whereas without
// DroppableResourcePrefab a scene that has a HUD canvas fails to install.
EffectsInstaller::Settings EffectsInstaller::ReadSettings(const Engine::FieldReader& fields,
                                                          Context::InstallContext& context) {
  Settings settings;
  if (fields.Has("FloatingResourcePrefab")) settings.FloatingResourcePrefab = fields.PrefabRef("FloatingResourcePrefab");
  if (fields.Has("FloatingResourceNegativePrefab"))
    settings.FloatingResourceNegativePrefab = fields.PrefabRef("FloatingResourceNegativePrefab");
  if (fields.Has("DroppableResourcePrefab"))
    settings.DroppableResourcePrefab = fields.PrefabRef("DroppableResourcePrefab");
  if (fields.Has("FXTaskMarkerFailedPrefab"))
    settings.FXTaskMarkerFailedPrefab = fields.PrefabRef("FXTaskMarkerFailedPrefab");
  if (fields.Has("ArrowPrefab")) settings.ArrowPrefab = fields.PrefabRef("ArrowPrefab");
  if (fields.Has("PathBlockedIconPrefab")) settings.PathBlockedIconPrefab = fields.PrefabRef("PathBlockedIconPrefab");
  if (fields.Has("HammerPrefab")) settings.HammerPrefab = fields.PrefabRef("HammerPrefab");
  if (fields.Has("FXBonusSlotPrefab")) settings.FXBonusSlotPrefab = fields.PrefabRef("FXBonusSlotPrefab");
  if (fields.Has("FXFlyingGoalPrefab")) settings.FXFlyingGoalPrefab = fields.PrefabRef("FXFlyingGoalPrefab");
  if (fields.Has("OutlinePrefab")) settings.OutlinePrefab = fields.PrefabRef("OutlinePrefab");
  if (fields.Has("DustPrefab")) settings.DustPrefab = fields.PrefabRef("DustPrefab");
  if (fields.Has("FXBonusApplyPrefab")) settings.FXBonusApplyPrefab = fields.PrefabRef("FXBonusApplyPrefab");
  if (fields.Has("FXAdditionalWorkerPrefab"))
    settings.FXAdditionalWorkerPrefab = fields.PrefabRef("FXAdditionalWorkerPrefab");
  // The default declared in Settings is passed as the fallback, so it stays the single place to
  // change that value.
  settings.WinAnimationTime = fields.Float("WinAnimationTime", settings.WinAnimationTime);
  Context::ReadTemplateList(fields, "FXPlayablePrefabs", context.Engine, [&](Engine::Prefab& prefab, const Engine::FieldReader&) {
    settings.FXPlayablePrefabs.push_back(std::move(prefab));
  });
  return settings;
}

// Needs a canvas and is strict about it: both nodes and all three templates must exist, or the
// install throws. The icon pool bound here is also the one that the win, start pack and building
// upgrade effects resolve, so they depend on this method having run.
void EffectsInstaller::InstallResourceFlights(DI::Container& container, Engine::GameObject& canvas) {
  // The binding methods run after this function has returned, so they capture these references and
  // copies of prefabs and handles, never `this`. The engine and the tween system therefore have to
  // outlive the container's services, while the installer need not.
  Engine::Engine& engine = _context.Engine;
  Tween::TweenSystem& tweens = _tweens;
  // The rising labels.
  const auto labels = RequireNode(canvas, "FXFloatingResources");
  const Engine::Prefab positive = RequireTemplate(_settings.FloatingResourcePrefab, "FloatingResourcePrefab");
  const Engine::Prefab negative =
      RequireTemplate(_settings.FloatingResourceNegativePrefab, "FloatingResourceNegativePrefab");
  // Two pools of the same type are told apart by their id alone. The strings must match those in
  // the manager's Resolve calls below, which the compiler cannot check.
  container.Bind<FX::FXFloatingResourcePool>()
      .WithId("Positive")
      .FromMethod([&engine, positive, labels](DI::Resolver&) {
        return MakePool<FX::FXFloatingResourcePool, FX::FXFloatingResource>(engine, positive, labels,
                                                                            FloatingResourcesPoolSize);
      })
      .AsSingle();
  container.Bind<FX::FXFloatingResourcePool>()
      .WithId("Negative")
      .FromMethod([&engine, negative, labels](DI::Resolver&) {
        return MakePool<FX::FXFloatingResourcePool, FX::FXFloatingResource>(engine, negative, labels,
                                                                            FloatingResourcesPoolSize);
      })
      .AsSingle();
  container
      .BindInterfacesAndSelfTo<FX::FXFloatingResourcesManager, FX::IFXFloatingResourcesManager, DI::IInitializable,
                               DI::IDisposable>()
      .FromMethod([&tweens](DI::Resolver& r) {
        // FXDropResourcesManager is bound further down, which works because this method runs on
        // resolve and not on binding. Its construction is thereby forced before that of this
        // manager. What comes through TryResolve may be absent and reaches the manager as null.
        return std::make_unique<FX::FXFloatingResourcesManager>(FX::FXFloatingResourcesManager::Services{
            r.Resolve<FX::FXFloatingResourcePool>("Positive"), r.Resolve<FX::FXFloatingResourcePool>("Negative"),
            r.Resolve<Managers::AsyncManager::AsyncManager>(), r.Resolve<DI::SignalBus>(),
            r.Resolve<FX::FXDropResourcesManager>(),
            r.TryResolve<Managers::LevelSettingsManager::LevelSettingsManager>(), tweens,
            r.TryResolve<UI::IUIIconLocator>()});
      })
      .AsSingle()
      .NonLazy();

  // The flying icons.
  const auto icons = RequireNode(canvas, "FXDroppableResources");
  const Engine::Prefab icon = RequireTemplate(_settings.DroppableResourcePrefab, "DroppableResourcePrefab");
  container.Bind<FX::FXDroppableResourcePool>()
      .FromMethod([&engine, icon, icons](DI::Resolver&) {
        return MakePool<FX::FXDroppableResourcePool, FX::FXDroppableResource>(engine, icon, icons,
                                                                              DroppableResourcesPoolSize);
      })
      .AsSingle();
  // The icon variants are drawn from the scope's random source when one is bound, else from our own.
  auto ownRandom = std::make_shared<Engine::SeededRandom>();
  container.BindInterfacesAndSelfTo<FX::FXDropResourcesManager, FX::IFXDropResourcesManager, DI::IDisposable>()
      .FromMethod([&tweens, ownRandom](DI::Resolver& r) {
        // The manager gets the random source itself and not the shared pointer, so it does not own
        // it. The copy of `ownRandom` captured by this method is what keeps the fallback alive,
        // and it has to last as long as the manager does.
        Engine::IRandom* random = r.TryResolve<Engine::IRandom>();
        // The resource display is wrapped in Lazy, so building this manager does not resolve the
        // display along with it; the other services are looked up right here.
        return std::make_unique<FX::FXDropResourcesManager>(FX::FXDropResourcesManager::Services{
            r.Resolve<FX::FXDroppableResourcePool>(), r.Resolve<Managers::AsyncManager::AsyncManager>(),
            DI::Lazy<UI::IUIResourceDisplay>(r), r.TryResolve<Managers::AudioManager::AudioManager>(),
            r.TryResolve<Managers::AudioManager::IAudioLoader>(), r.TryResolve<UI::IUIIconLocator>(),
            r.Resolve<DI::SignalBus>(),
            r.TryResolve<UI::Windows::IOpenedWindows>(),
            r.TryResolve<Managers::LevelSettingsManager::LevelSettingsManager>(), tweens,
            random ? *random : *ownRandom});
      })
      .AsSingle()
      .NonLazy();
}

// The canvas and the prefabs act as switches: an effect whose prefab is unset is left out, and
// effects drawn on the HUD also need the canvas. `defaultParent` is created once here and handed
// to the methods that bind world pools, which is what gives them a common group.
void EffectsInstaller::InstallBindings(DI::Container& container) {
  const FX::FXPlayerInstaller::GroupSource defaultParent = DefaultParent(_context.Engine, _context.SceneId);
  // The HUD canvas has to be bound before this installer runs. If it is not found at this moment,
  // the scene is treated as one without a HUD, even if a canvas is bound afterwards.
  auto* hud = container.TryResolve<UI::UIGameCanvas>();
  Engine::GameObject* canvas = hud ? &hud->GetGameObject() : nullptr;
  // One of the two branches always binds IFXDropResourcesManager and IFXFloatingResourcesManager,
  // so both interfaces resolve in either kind of scene. The icon pool, however, exists in the
  // first branch only, which is why its other users are skipped without a canvas.
  if (canvas)
    InstallResourceFlights(container, *canvas);
  else
    container.BindInterfacesAndSelfTo<WithoutHud, FX::IFXDropResourcesManager, FX::IFXFloatingResourcesManager>().AsSingle();
  // The arrow's pool and manager come third; the nudges that use them are bound with the handlers.
  if (canvas && _settings.ArrowPrefab) {
    Engine::Engine& engine = _context.Engine;
    Tween::TweenSystem& tweens = _tweens;
    // Once the prefab is set the node is mandatory: a canvas without "FXArrow" fails the install
    // here instead of leaving the arrow out.
    const auto arrows = RequireNode(*canvas, "FXArrow");
    const Engine::Prefab arrow = _settings.ArrowPrefab;
    container.Bind<FX::FXArrowPool>()
        .FromMethod([&engine, arrow, arrows](DI::Resolver&) {
          return MakePool<FX::FXArrowPool, FX::FXArrow>(engine, arrow, arrows, ArrowPoolSize);
        })
        .AsSingle();
    // Bound as itself and not behind an effect interface, because the blocked-way handler resolves
    // the concrete FXArrowManager.
    container.BindInterfacesAndSelfTo<FX::FXArrowManager, DI::IDisposable>()
        .FromMethod([&tweens](DI::Resolver& r) { return std::make_unique<FX::FXArrowManager>(r.Resolve<FX::FXArrowPool>(), tweens); })
        .AsSingle()
        .NonLazy();
  }
  InstallBonusMarkers(container, canvas, defaultParent);
  InstallFlyingGoals(container, canvas);
  // The particle player.
  FX::FXPlayerInstaller(_context.Engine, _settings.FXPlayablePrefabs, defaultParent).InstallBindings(container);
  InstallOutlines(container, defaultParent);
  InstallWin(container, canvas);
  // The objects hear of their accepted orders, and of their refused ones with the reason.
  container.BindInterfacesAndSelfTo<Handlers::TaskStartNotifyHandler, DI::IInitializable, DI::IDisposable>()
      .FromMethod([](DI::Resolver& r) { return std::make_unique<Handlers::TaskStartNotifyHandler>(r.Resolve<DI::SignalBus>()); })
      .AsSingle()
      .NonLazy();
  // Goes with the arrow bindings above: the blocked-way handler bound in there takes its arrow
  // from the manager they provide.
  InstallRefusalNudges(container, canvas, defaultParent);
  container.BindInterfacesAndSelfTo<Handlers::TaskFailedNotifyHandler, DI::IInitializable, DI::IDisposable>()
      .FromMethod([](DI::Resolver& r) { return std::make_unique<Handlers::TaskFailedNotifyHandler>(r.Resolve<DI::SignalBus>()); })
      .AsSingle()
      .NonLazy();
  if (_settings.FXBonusApplyPrefab) {
    const Engine::Prefab burst = _settings.FXBonusApplyPrefab;
    container.Bind<Handlers::FXBonusApplyHandler>()
        .FromMethod([burst](DI::Resolver& r) {
          // The handler is given the prefab and a player instead of a pool of its own. IFXPlayer
          // is required, so with this prefab set a scope without a player fails on resolve.
          return std::make_unique<Handlers::FXBonusApplyHandler>(burst, r.Resolve<FX::IFXPlayer>());
        })
        .AsSingle()
        .NonLazy();
  }
  // The refused-order markers.
  if (_settings.FXTaskMarkerFailedPrefab) {
    Engine::Engine& engine = _context.Engine;
    Tween::TweenSystem& tweens = _tweens;
    const Engine::Prefab marker = _settings.FXTaskMarkerFailedPrefab;
    container.Bind<FX::FXTaskMarkerFailedPool>()
        .FromMethod([&engine, marker, defaultParent](DI::Resolver&) {
          // Markers live in the world and not on the canvas, so they are bound even in a scene
          // without a HUD, under the same group as the other scene pools.
          return std::make_unique<FX::FXTaskMarkerFailedPool>(
              DI::MemoryPoolSettings{TaskMarkerFailedPoolSize, DI::PoolExpandMethod::OneAtATime},
              Helpers::ComponentFromPrefabFactory<FX::FXTaskMarkerFailed>(marker, engine.Builder(), defaultParent(),
                                                                         false));
        })
        .AsSingle();
    // ITickable is bound here as well, unlike for the other managers of this installer, so the
    // container can drive this one every frame; it is also given the engine's time.
    container
        .BindInterfacesAndSelfTo<FX::FXTaskMarkerFailedManager, DI::IInitializable, DI::IDisposable, DI::ITickable>()
        .FromMethod([&engine, &tweens](DI::Resolver& r) {
          return std::make_unique<FX::FXTaskMarkerFailedManager>(r.Resolve<FX::FXTaskMarkerFailedPool>(),
                                                                 r.Resolve<DI::SignalBus>(), tweens, engine.Time());
        })
        .AsSingle()
        .NonLazy();
  }
  InstallAdditionalWorkers(container, canvas);
  InstallDust(container, defaultParent);
  InstallBoosterFlights(container, canvas);
}

void EffectsInstaller::InstallWin(DI::Container& container, Engine::GameObject* canvas) {
  using Managers::ResourceManager::ResourceManager;
  using Managers::TimeManager::TimeManager;
  // The bindings are tested now and not on resolve, so the resource and time managers must be
  // bound before this installer runs, or the win effect is silently left out. The canvas test also
  // guarantees the icon pool that FXWin resolves below.
  if (!canvas || !container.HasBinding<ResourceManager>() || !container.HasBinding<TimeManager>()) return;
  Tween::TweenSystem& tweens = _tweens;
  const float animationTime = _settings.WinAnimationTime;
  // This copy points to the same source that the additional workers and the building upgrade fall
  // back on, so a draw by one of them moves the sequence on for the others. The resource drops and
  // flying goals each have a separate fallback.
  auto ownRandom = _ownRandom;
  container.BindInterfacesAndSelfTo<FX::FXWin, DI::IDisposable>()
      .FromMethod([&tweens, animationTime, ownRandom](DI::Resolver& r) {
        Engine::IRandom* random = r.TryResolve<Engine::IRandom>();
        // The time and resource displays are lazy, so the win effect can be built without
        // resolving them; the managers, the pool and the icon locator are looked up at once.
        return std::make_unique<FX::FXWin>(
            FX::FXWin::Services{DI::Lazy<UI::IUITimeDisplay>(r), DI::Lazy<UI::IUIResourceDisplay>(r),
                                r.Resolve<ResourceManager>(), r.Resolve<TimeManager>(),
                                r.Resolve<FX::FXDroppableResourcePool>(), r.TryResolve<UI::IUIIconLocator>(), tweens,
                                random ? *random : *ownRandom},
            animationTime);
      })
      .AsSingle()
      .NonLazy();
}

void EffectsInstaller::InstallAdditionalWorkers(DI::Container& container, Engine::GameObject* canvas) {
  // A missing canvas or prefab leaves out both the pool and the manager, so
  // IFXAdditionalWorkerManager is not bound here in that case and its users have to cope with
  // that. With both present, a missing "FXBoosters" node throws.
  if (!canvas || !_settings.FXAdditionalWorkerPrefab) return;
  Engine::Engine& engine = _context.Engine;
  Tween::TweenSystem& tweens = _tweens;
  const auto boosters = RequireNode(*canvas, "FXBoosters");
  const Engine::Prefab icon = _settings.FXAdditionalWorkerPrefab;
  container.Bind<FX::FXAdditionalWorkerPool>()
      .FromMethod([&engine, icon, boosters](DI::Resolver&) {
        auto pool = MakePool<FX::FXAdditionalWorkerPool, FX::FXAdditionalWorker>(engine, icon, boosters,
                                                                                 AdditionalWorkerPoolSize);
        return pool;
      })
      .AsSingle();
  auto ownRandom = _ownRandom;
  container.BindInterfacesAndSelfTo<FX::FXAdditionalWorkerManager, FX::IFXAdditionalWorkerManager, DI::IDisposable>()
      .FromMethod([&tweens, ownRandom](DI::Resolver& r) {
        Engine::IRandom* random = r.TryResolve<Engine::IRandom>();
        return std::make_unique<FX::FXAdditionalWorkerManager>(r.Resolve<FX::FXAdditionalWorkerPool>(),
                                                               r.TryResolve<UI::IUIIconLocator>(), tweens,
                                                               random ? *random : *ownRandom);
      })
      .AsSingle()
      .NonLazy();
}

// Neither effect has a prefab or a pool of its own: both fly icons out of the shared
// FXDroppableResourcePool. The canvas is therefore the only condition, since with it
// InstallResourceFlights has already bound that pool.
void EffectsInstaller::InstallBoosterFlights(DI::Container& container, Engine::GameObject* canvas) {
  if (!canvas) return;
  Tween::TweenSystem& tweens = _tweens;
  container.BindInterfacesAndSelfTo<FX::FXStartPack, FX::IFXStartPack, DI::IDisposable>()
      .FromMethod([&tweens](DI::Resolver& r) {
        return std::make_unique<FX::FXStartPack>(r.Resolve<FX::FXDroppableResourcePool>(),
                                                 r.TryResolve<UI::IUIIconLocator>(), tweens);
      })
      .AsSingle()
      .NonLazy();
  auto ownRandom = _ownRandom;
  container.BindInterfacesAndSelfTo<FX::FXUpgradeBuilding, FX::IFXUpgradeBuilding, DI::IDisposable>()
      .FromMethod([&tweens, ownRandom](DI::Resolver& r) {
        Engine::IRandom* random = r.TryResolve<Engine::IRandom>();
        // The dust manager is optional here: without DustPrefab it is never bound and the upgrade
        // effect receives null. As the lookup happens on resolve, the order of InstallDust and
        // this method does not matter.
        return std::make_unique<FX::FXUpgradeBuilding>(FX::FXUpgradeBuilding::Services{
            r.Resolve<FX::FXDroppableResourcePool>(), r.TryResolve<UI::IUIIconLocator>(), r.Resolve<DI::SignalBus>(),
            r.TryResolve<FX::FXDustManager>(), tweens, random ? *random : *ownRandom});
      })
      .AsSingle()
      .NonLazy();
}

// Binds two independent effects with different needs. The hammer is a canvas item and requires
// both the HUD and its prefab; the bonus slot effect is a world item and requires its prefab
// alone, so a scene without a HUD can still have it.
void EffectsInstaller::InstallBonusMarkers(DI::Container& container, Engine::GameObject* canvas,
                                           const FX::FXPlayerInstaller::GroupSource& defaultParent) {
  Engine::Engine& engine = _context.Engine;
  Tween::TweenSystem& tweens = _tweens;
  if (canvas && _settings.HammerPrefab) {
    const auto hammers = RequireNode(*canvas, "FXHammer");
    const Engine::Prefab hammer = _settings.HammerPrefab;
    container.Bind<FX::FXHammerPool>()
        .FromMethod([&engine, hammer, hammers](DI::Resolver&) {
          return MakePool<FX::FXHammerPool, FX::FXHammer>(engine, hammer, hammers, HammerPoolSize);
        })
        .AsSingle();
    container.BindInterfacesAndSelfTo<FX::FXHammerManager, FX::IFXHammerManager, DI::IDisposable>()
        .FromMethod([&tweens](DI::Resolver& r) {
          return std::make_unique<FX::FXHammerManager>(r.Resolve<FX::FXHammerPool>(), tweens);
        })
        .AsSingle()
        .NonLazy();
  }
  if (_settings.FXBonusSlotPrefab) {
    const Engine::Prefab effect = _settings.FXBonusSlotPrefab;
    container.Bind<FX::FXBonusSlotEffectPool>()
        .FromMethod([&engine, effect, defaultParent](DI::Resolver&) {
          return MakeScenePool<FX::FXBonusSlotEffectPool, FX::FXBonusSlotEffect>(engine, effect, defaultParent,
                                                                                 BonusSlotEffectPoolSize);
        })
        .AsSingle();
    // Takes nothing but its pool, so unlike the hammer's manager it is built without the tween
    // system.
    container.BindInterfacesAndSelfTo<FX::FXBonusSlotManager, FX::IFXBonusSlotManager, DI::IDisposable>()
        .FromMethod([](DI::Resolver& r) {
          return std::make_unique<FX::FXBonusSlotManager>(r.Resolve<FX::FXBonusSlotEffectPool>());
        })
        .AsSingle()
        .NonLazy();
  }
}

void EffectsInstaller::InstallFlyingGoals(DI::Container& container, Engine::GameObject* canvas) {
  Engine::Engine& engine = _context.Engine;
  Tween::TweenSystem& tweens = _tweens;
  // Captured by value in the manager's method below, so the choice made here and the pool binding
  // always agree. Checking again later could ask for a pool that was never bound.
  const bool flies = canvas && _settings.FXFlyingGoalPrefab;
  if (flies) {
    const auto icons = RequireNode(*canvas, "FXFlyingGoals");
    const Engine::Prefab icon = _settings.FXFlyingGoalPrefab;
    container.Bind<FX::FXFlyingGoalPool>()
        .FromMethod([&engine, icon, icons](DI::Resolver&) {
          return MakePool<FX::FXFlyingGoalPool, FX::FXFlyingGoal>(engine, icon, icons, FlyingGoalPoolSize);
        })
        .AsSingle();
  }
  auto ownRandom = std::make_shared<Engine::SeededRandom>();
  // The manager is bound even when nothing can fly, so IFXFlyingGoalManager always resolves. A
  // null pool tells it that there are no icons to send.
  container.BindInterfacesAndSelfTo<FX::FXFlyingGoalManager, FX::IFXFlyingGoalManager, DI::IDisposable>()
      .FromMethod([&tweens, ownRandom, flies](DI::Resolver& r) {
        Engine::IRandom* random = r.TryResolve<Engine::IRandom>();
        DI::Container* scope = &r.Scope();
        return std::make_unique<FX::FXFlyingGoalManager>(FX::FXFlyingGoalManager::Services{
            flies ? &r.Resolve<FX::FXFlyingGoalPool>() : nullptr,
            [scope] { return scope->TryResolve<UI::IUIGoalDisplay>(); }, r.TryResolve<UI::IUIIconLocator>(),
            r.Resolve<DI::SignalBus>(), tweens, random ? *random : *ownRandom});
      })
      .AsSingle()
      .NonLazy();
}

void EffectsInstaller::InstallOutlines(DI::Container& container,
                                       const FX::FXPlayerInstaller::GroupSource& defaultParent) {
  Engine::Engine& engine = _context.Engine;
  if (_settings.OutlinePrefab) {
    const Engine::Prefab outline = _settings.OutlinePrefab;
    container.Bind<FX::FXOutlinePool>()
        .FromMethod([&engine, outline, defaultParent](DI::Resolver&) {
          return MakeScenePool<FX::FXOutlinePool, FX::FXOutline>(engine, outline, defaultParent, OutlinePoolSize);
        })
        .AsSingle();
  }
  // Bound with or without an outline prefab, so that IFXOutlineManager resolves in every scene
  // this installer serves.
  container.BindInterfacesAndSelfTo<FX::FXOutlineManager, IFXOutlineManager, DI::IDisposable>()
      .FromMethod([](DI::Resolver& r) {
        // The signal bus, pool and icon locator are all optional and arrive as pointers. The pool
        // is null exactly when no outline pool is bound within reach, as in a scene without
        // OutlinePrefab.
        return std::make_unique<FX::FXOutlineManager>(r.TryResolve<DI::SignalBus>(), r.TryResolve<FX::FXOutlinePool>(),
                                                      r.TryResolve<UI::IUIIconLocator>());
      })
      .AsSingle()
      .NonLazy();
}

void EffectsInstaller::InstallDust(DI::Container& container, const FX::FXPlayerInstaller::GroupSource& defaultParent) {
  // Stops before either binding, because the manager requires the pool: binding it alone would
  // make its resolve fail.
  if (!_settings.DustPrefab) return;
  Engine::Engine& engine = _context.Engine;
  const Engine::Prefab dust = _settings.DustPrefab;
  container.Bind<FX::FXDustPool>()
      .FromMethod([&engine, dust, defaultParent](DI::Resolver&) {
        return MakeScenePool<FX::FXDustPool, FX::FXDust>(engine, dust, defaultParent, DustPoolSize);
      })
      .AsSingle();
  container.BindInterfacesAndSelfTo<FX::FXDustManager, DI::IDisposable>()
      .FromMethod([](DI::Resolver& r) { return std::make_unique<FX::FXDustManager>(r.Resolve<FX::FXDustPool>()); })
      .AsSingle()
      .NonLazy();
}

// Binds the two answers to refused orders, each under its own condition. The blocked-way nudge
// depends on scene data, and the one for missing resources on a service bound elsewhere.
void EffectsInstaller::InstallRefusalNudges(DI::Container& container, Engine::GameObject* canvas,
                                            const FX::FXPlayerInstaller::GroupSource& defaultParent) {
  Engine::Engine& engine = _context.Engine;
  Tween::TweenSystem& tweens = _tweens;
  // The canvas and ArrowPrefab are tested again because FXArrowManager was bound under exactly
  // these two conditions and is required below. With a dot prefab but no arrow, the whole nudge is
  // left out instead of failing on resolve.
  if (canvas && _settings.ArrowPrefab && _settings.PathBlockedIconPrefab) {
    const Engine::Prefab dot = _settings.PathBlockedIconPrefab;
    // Only the blocked-way handler takes the dots.
    container.Bind<FX::FXPathDotPool>()
        .FromMethod([&engine, dot, defaultParent](DI::Resolver&) {
          // The dots lie in the world under the effects group, while the arrow that goes with them
          // is a canvas item, so this nudge uses both kinds of parent.
          return std::make_unique<FX::FXPathDotPool>(
              DI::MemoryPoolSettings{PathDotPoolSize, DI::PoolExpandMethod::OneAtATime},
              Helpers::ComponentFromPrefabFactory<FX::FXPathDot>(dot, engine.Builder(), defaultParent(), false));
        })
        .AsSingle()
        .WhenInjectedInto<Handlers::TaskPathBlockedHandler>();
    container.BindInterfacesAndSelfTo<Handlers::TaskPathBlockedHandler, DI::IInitializable, DI::IDisposable>()
        .FromMethod([&engine, &tweens](DI::Resolver& r) {
          return std::make_unique<Handlers::TaskPathBlockedHandler>(
              r.Resolve<DI::SignalBus>(), r.Resolve<FX::FXPathDotPool>(), r.Resolve<FX::FXArrowManager>(), tweens,
              engine.Time());
        })
        .AsSingle()
        .NonLazy();
  }
  // Tested during the install, so the interactable manager has to be bound earlier; otherwise the
  // handler is left out. The method itself can then use Resolve without a null check.
  if (container.HasBinding<Managers::InteractableManager::IInteractableManager>())
    container.BindInterfacesAndSelfTo<Handlers::TaskNotEnoughResourcesHandler, DI::IInitializable, DI::IDisposable>()
        .FromMethod([](DI::Resolver& r) {
          return std::make_unique<Handlers::TaskNotEnoughResourcesHandler>(
              r.Resolve<Managers::InteractableManager::IInteractableManager>(), r.Resolve<DI::SignalBus>());
        })
        .AsSingle()
        .NonLazy();
}

}  // namespace Game::Effects
