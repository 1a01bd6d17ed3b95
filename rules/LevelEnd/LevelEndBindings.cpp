/*
 * Registers the handlers that end a level, together with the scene values and lookups they need.
 * The exit object and the effect are bound under ids, and the factory of AllGoalsCompletedHandler
 * reads them back by the same ids. Collaborators are either resolved when that handler is built or
 * wrapped in DI::Lazy for later. The handlers are bound as initializable and disposable, which is
 * how their signal subscriptions begin and end.
 */
#include "rules/LevelEnd/LevelEndBindings.h"

#include "kernel/Async/AsyncManager.h"
#include "kernel/FXFlyingGoalManager/IFXFlyingGoalManager.h"
#include "kernel/FXPlayer/IFXPlayer.h"
#include "kernel/GameManager/IGameManager.h"
#include "kernel/GameManager/IGameSettingsProvider.h"
#include "kernel/PuzzleManager/IPuzzleManager.h"
#include "kernel/WindowManager/IWindowManager.h"
#include "kernel/Workers/IWorkerManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/di/Container.h"
#include "platform/di/Make.h"
#include "platform/di/SignalBus.h"
#include "rules/BuildingManager/BuildingManager.h"
#include "rules/BuildingManager/Interfaces/IWorkerProviderBuilding.h"
#include "rules/LevelCompletedManager/LevelCompletedManager.h"
#include "rules/LevelEnd/AllGoalsCompletedHandler.h"
#include "rules/LevelEnd/AllGoalsSkipHandler.h"
#include "rules/LevelEnd/DevModeWinHandler.h"
#include "rules/LevelEnd/ExitBuildingLookup.h"
#include "rules/LevelSettingsManager/LevelSettingsManager.h"
#include "rules/RateManager/RateManager.h"
#include "rules/ResourceManager/ResourceManager.h"
#include "rules/TimeManager/TimeManager.h"
#include "services/SaveManager/ISaveManager.h"

namespace Game::Managers::LevelEnd {

namespace {
// The ids must match between the bindings and the Resolve calls below, so both sides use these
// constants.
constexpr const char* ExitTargetId = "ExitTarget";
constexpr const char* WinEffectId = "WinEffect";
}  // namespace

void BindGoalLevelEnd(DI::Container& container, Engine::GameObject* exitTarget, Engine::Prefab winEffect) {
  // Types as general as a GameObject handle or a Prefab could be meant for anyone, so both
  // bindings carry an id and are limited to the one handler. The handle may hold null, for a scene
  // without an exit object.
  container.Bind<Engine::Handle<Engine::GameObject>>()
      .WithId(ExitTargetId)
      .FromValue(Engine::Handle<Engine::GameObject>(exitTarget))
      .WhenInjectedInto<AllGoalsCompletedHandler>();
  container.Bind<Engine::Prefab>().WithId(WinEffectId).FromValue(std::move(winEffect)).WhenInjectedInto<AllGoalsCompletedHandler>();
  // The building registry of the level answers where a worker goes home; a scope without one sends
  // nobody home.
  if (!container.HasBinding<ExitBuildingLookup>())
    container.Bind<ExitBuildingLookup>()
        .FromMethod([](DI::Resolver& r) {
          // The lookup outlives this factory call, so it captures a pointer to the scope and not
          // the resolver parameter. The scope must therefore outlive the lookup.
          DI::Container* scope = &r.Scope();
          return std::make_unique<ExitBuildingLookup>(ExitBuildingLookup{[scope](Entities::Enums::EWorkerType type) {
            // The registry is looked up on each call, not when the lookup is made. A missing
            // registry and a type without a building both end in null, which callers must accept.
            auto* buildings = scope->TryResolve<BuildingManager::BuildingManager>();
            auto* building = buildings ? buildings->GetBuildingForWorkerType(type) : nullptr;
            return building ? &building->GetSceneObject() : static_cast<Engine::GameObject*>(nullptr);
          }});
        })
        .AsSingle();

  container.BindInterfacesAndSelfTo<AllGoalsCompletedHandler, DI::IInitializable, DI::IDisposable>()
      .FromMethod([](DI::Resolver& r) {
        // The values are matched by position, so their order must follow the members of
        // Collaborators. Those taken with Resolve must be available when the handler is built; the
        // Lazy ones are left until they are used.
        AllGoalsCompletedHandler::Collaborators c{
            r.Resolve<GameManager::IGameManager>(),
            r.Resolve<GameManager::IGameSettingsProvider>(),
            r.Resolve<UI::Windows::IWindowManager>(),
            r.Resolve<LevelSettingsManager::LevelSettingsManager>(),
            r.Resolve<LevelCompletedManager::LevelCompletedManager>(),
            r.Resolve<SaveManager::ISaveManager>(),
            r.Resolve<TimeManager::TimeManager>(),
            r.Resolve<AsyncManager::AsyncManager>(),
            r.Resolve<ResourceManager::ResourceManager>(),
            r.Resolve<RateManager::RateManager>(),
            r.Resolve<DI::SignalBus>(),
            DI::Lazy<WorkerManager::IWorkerManager>(r),
            DI::Lazy<ExitBuildingLookup>(r),
            DI::Lazy<FX::IFXFlyingGoalManager>(r),
            DI::Lazy<FX::IFXPlayer>(r),
            DI::Lazy<PuzzleManager::IPuzzleManager>(r),
        };
        // Get unwraps the handle into the plain pointer the constructor takes, which is null when
        // the scene has no exit object.
        return std::make_unique<AllGoalsCompletedHandler>(
            r.Resolve<Engine::Handle<Engine::GameObject>>(ExitTargetId).Get(), r.Resolve<Engine::Prefab>(WinEffectId),
            std::move(c));
      })
      .AsSingle()
      .NonLazy();
  // The type list follows the constructor's parameter order and must change with it. NonLazy
  // builds the handler without waiting for a request, which suits a class that is driven by
  // signals and not called by others.
  container.BindInterfacesAndSelfTo<AllGoalsSkipHandler, DI::IInitializable, DI::IDisposable>()
      .FromMethod(DI::Make<AllGoalsSkipHandler, GameManager::IGameManager, GameManager::IGameSettingsProvider,
                           LevelSettingsManager::LevelSettingsManager, LevelCompletedManager::LevelCompletedManager,
                           SaveManager::ISaveManager, AsyncManager::AsyncManager, DI::SignalBus>())
      .AsSingle()
      .NonLazy();
  // Also built without a request, since it does nothing but listen for the command.
  container.BindInterfacesAndSelfTo<DevModeWinHandler, DI::IInitializable, DI::IDisposable>()
      .FromMethod(DI::Make<DevModeWinHandler, DI::SignalBus, UI::Windows::IWindowManager>())
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::Managers::LevelEnd
