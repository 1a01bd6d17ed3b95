/*
 * Binds a pool of cancel buttons and the single manager that uses it. The prefab is checked while
 * installing, the canvas node when the pool is built, since the node could be destroyed in
 * between. The manager is given the pool, the signal bus and a bundle of the services the buttons
 * need.
 */
#include "hud/CancelButton/CancelButtonInstaller.h"

#include <memory>

#include "frame/Helpers/ComponentFromPrefabFactory.h"
#include "hud/CancelButton/CancelButtonManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneDataError.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "services/Analytics/AnalyticsGlobalContext.h"
#include "services/Analytics/IGameAnalyticsGroup.h"
#include "services/SaveManager/ISaveManager.h"
#include "workers/tasks/TaskManager.h"

namespace Game::UI {

void CancelButtonInstaller::InstallBindings(DI::Container& container) {
  if (!_cancelButtonPrefab) throw Engine::SceneDataError("UIGameCanvasInstaller: CancelButtonPrefab is not set");
  // Locals are captured below instead of this, so building the pool does not depend on the
  // installer still being there.
  Engine::Engine& engine = _engine;
  // A handle can report that the node is gone, which a plain reference could not.
  Engine::Handle<Engine::GameObject> node(&_node);
  Engine::Prefab prefab = _cancelButtonPrefab;
  container.Bind<CancelButtonPool>()
      .FromMethod([&engine, node, prefab](DI::Resolver&) {
        Engine::GameObject* parent = node.Get();
        if (!parent) throw Engine::SceneDataError("the game canvas's \"CancelButton\" node is gone");
        // Made while the level scope starts: the buttons get their services from the manager.
        return std::make_unique<CancelButtonPool>(
            DI::MemoryPoolSettings{InitialSize, DI::PoolExpandMethod::OneAtATime},
            Helpers::ComponentFromPrefabFactory<CancelButton>(prefab, engine.Builder(), *parent, false));
      })
      .AsSingle();
  container.BindInterfacesAndSelfTo<CancelButtonManager, ICancelButtonManager, DI::IInitializable, DI::IDisposable>()
      .FromMethod([](DI::Resolver& r) {
        // Resolving the pool here builds it if nothing has done so yet. As the manager is not
        // lazy, a missing canvas node shows up at start rather than when the first button is
        // wanted.
        return std::make_unique<CancelButtonManager>(
            r.Resolve<CancelButtonPool>(), r.Resolve<DI::SignalBus>(),
            CancelButtonManager::Services{r.Resolve<Managers::SaveManager::ISaveManager>(),
                                          r.Resolve<Analytics::IGameAnalyticsGroup>(),
                                          r.Resolve<Analytics::AnalyticsGlobalContext>(),
                                          r.Resolve<Managers::TaskManager::TaskManager>()});
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::UI
