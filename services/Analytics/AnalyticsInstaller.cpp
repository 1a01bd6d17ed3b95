#include "services/Analytics/AnalyticsInstaller.h"

#include "platform/context/InstallerRegistry.h"
#include "platform/core/Engine.h"
#include "platform/di/Container.h"
#include "platform/di/Make.h"
#include "services/Analytics/AnalyticsGlobalContext.h"
#include "services/Analytics/AnalyticsLevelContext.h"
#include "services/Analytics/GameAnalyticsGroup.h"
#include "services/SaveManager/ISaveManager.h"

namespace Game::Analytics {

void AnalyticsInstaller::InstallBindings(DI::Container& container) {
  container.Bind<AnalyticsGlobalContext>()
      .FromMethod(DI::Make<AnalyticsGlobalContext, Managers::SaveManager::ISaveManager>())
      .AsSingle()
      .NonLazy();
  container.Bind<AnalyticsLevelContext>()
      .FromMethod(DI::Make<AnalyticsLevelContext, Managers::SaveManager::ISaveManager>())
      .AsSingle()
      .NonLazy();
  Engine::ILog& log = _context.Engine.Log();
  container.Bind<IGameAnalyticsGroup>()
      .FromMethod([&log](DI::Resolver& r) {
        return std::make_unique<GameAnalyticsGroup>(r.ResolveAll<IGameAnalytics>(), log);
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::Analytics
