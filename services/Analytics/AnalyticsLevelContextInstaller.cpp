/*
 * Composes the analytics of one level: the context that counts what happens in it and the handlers
 * that report leaving it. Both handlers receive the same AnalyticsLevelContext, which is why it is
 * bound as single; a second one made later would have missed earlier signals.
 */
#include "services/Analytics/AnalyticsLevelContextInstaller.h"

#include "kernel/GameManager/IGameManager.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/Engine.h"
#include "platform/di/Container.h"
#include "platform/di/Make.h"
#include "platform/di/SignalBus.h"
#include "services/Analytics/AnalyticsGlobalContext.h"
#include "services/Analytics/AnalyticsLevelContext.h"
#include "services/Analytics/ApplicationLevelContextQuitHandler.h"
#include "services/Analytics/IGameAnalyticsGroup.h"
#include "services/Analytics/LevelQuitToMenuHandler.h"
#include "services/SaveManager/ISaveManager.h"

namespace Game::Analytics {

// The analytics group and AnalyticsGlobalContext are not bound here but by AnalyticsInstaller, so
// the level's container must be able to resolve them from the application scope.
void AnalyticsLevelContextInstaller::InstallBindings(DI::Container& container) {
  container.Bind<AnalyticsLevelContext>()
      .FromMethod(DI::Make<AnalyticsLevelContext, DI::SignalBus, Managers::SaveManager::ISaveManager>())
      .AsSingle()
      .NonLazy();
  Engine::Engine& engine = _context.Engine;
  // Written as a lambda because the engine comes from the install context, while the other
  // arguments are resolved from the container.
  container.Bind<ApplicationLevelContextQuitHandler>()
      .FromMethod([&engine](DI::Resolver& r) {
        return std::make_unique<ApplicationLevelContextQuitHandler>(
            r.Resolve<IGameAnalyticsGroup>(), r.Resolve<Managers::GameManager::IGameManager>(),
            r.Resolve<AnalyticsGlobalContext>(), r.Resolve<AnalyticsLevelContext>(), r.Resolve<DI::SignalBus>(),
            engine);
      })
      .AsSingle()
      .NonLazy();
  container.Bind<LevelQuitToMenuHandler>()
      .FromMethod(DI::Make<LevelQuitToMenuHandler, DI::SignalBus, IGameAnalyticsGroup, AnalyticsGlobalContext,
                           AnalyticsLevelContext>())
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::Analytics
