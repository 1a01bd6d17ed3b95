#include "services/Analytics/AnalyticsInstaller.h"

#include "platform/di/Container.h"
#include "services/Analytics/AnalyticsGlobalContext.h"
#include "services/Analytics/GameAnalyticsGroup.h"
#include "services/SaveManager/ISaveManager.h"

namespace Game::Analytics {

void AnalyticsInstaller::InstallBindings(DI::Container& container) {
  container.Bind<AnalyticsGlobalContext>()
      .FromMethod([](DI::Resolver& r) {
        return std::make_unique<AnalyticsGlobalContext>(r.Resolve<Managers::SaveManager::ISaveManager>());
      })
      .AsSingle()
      .NonLazy();
  container.Bind<IGameAnalyticsGroup>()
      .FromMethod([](DI::Resolver&) { return std::make_unique<GameAnalyticsGroup>(); })
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::Analytics
