/*
 * Wires the application-wide analytics into the container. The signal is declared first, then each
 * object is registered with its factory; the factories fetch their dependencies through the
 * resolver when the scope is built. The services share one interface, which lets the group collect
 * them in a single request, and the quit handler in turn receives that group.
 */
#include "services/Analytics/AnalyticsInstaller.h"

#include "platform/context/InstallerRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/di/Container.h"
#include "platform/di/Make.h"
#include "platform/di/SignalBus.h"
#include "platform/storage/Files.h"
#include "services/Analytics/AnalyticsGlobalContext.h"
#include "services/Analytics/AnalyticsUserProperties.h"
#include "services/Analytics/ApplicationQuitHandler.h"
#include "services/Analytics/GameAnalyticsGroup.h"
#include "services/Analytics/Signals/AnalyticsLevelProgressSignal.h"
#include "services/Analytics/Systems/AttributionAnalyticsSystem.h"
#include "services/Analytics/Systems/EngineAnalyticsSystem.h"
#include "services/Analytics/Systems/ProductAnalyticsSystem.h"
#include "services/Analytics/Systems/SocialAnalyticsSystem.h"
#include "services/Analytics/Systems/SocialKit.h"
#include "services/SaveManager/ISaveManager.h"

namespace Game::Analytics {

// IsLogging hands the struct's own default to the reader, so that default is written down in one
// place.
AnalyticsInstaller::Settings AnalyticsInstaller::ReadSettings(const Engine::FieldReader& fields) {
  Settings settings;
  settings.AttributionAppToken = fields.String("AttributionAppToken");
  settings.ProductAnalyticsApiKey = fields.String("ProductAnalyticsApiKey");
  settings.IsLogging = fields.Bool("IsLogging", settings.IsLogging);
  return settings;
}

void AnalyticsInstaller::InstallBindings(DI::Container& container) {
  // The bus is resolved here and now, not in a factory, so it must be available before this
  // installer runs.
  container.Resolve<DI::SignalBus>().DeclareSignal<Signals::AnalyticsLevelProgressSignal>();
  Engine::Engine& engine = _context.Engine;
  Engine::ILog& log = engine.Log();
  // The factories copy this local instead of capturing the installer, so the texts they use do not
  // depend on its lifetime. The engine and the log are captured by reference and must still exist
  // when the factories run.
  const Settings settings = _settings;

  container.Bind<AnalyticsGlobalContext>()
      .FromMethod(DI::Make<AnalyticsGlobalContext, Managers::SaveManager::ISaveManager>())
      .AsSingle()
      .NonLazy();
  container.Bind<SocialKit>()
      .FromMethod([&engine, &log](DI::Resolver& r) {
        return std::make_unique<SocialKit>(r.TryResolve<Storage::Files>(), engine.Time(), log);
      })
      .AsSingle()
      .NonLazy();
  // The services, in the order the group calls them.
  container.Bind<IGameAnalytics>()
      .FromMethod([&log](DI::Resolver& r) {
        return std::make_unique<EngineAnalyticsSystem>(r.TryResolve<Storage::Files>(), log);
      })
      .AsSingle()
      .NonLazy();
  // Uses the SocialKit bound above; without that binding this factory has nothing to resolve.
  container.Bind<IGameAnalytics>()
      .FromMethod([](DI::Resolver& r) { return std::make_unique<SocialAnalyticsSystem>(r.Resolve<SocialKit>()); })
      .AsSingle()
      .NonLazy();
  container.Bind<IGameAnalytics>()
      .FromMethod([&log, settings](DI::Resolver& r) {
        return std::make_unique<AttributionAnalyticsSystem>(r.TryResolve<Storage::Files>(),
                                                            settings.AttributionAppToken, settings.IsLogging, log);
      })
      .AsSingle()
      .NonLazy();
  container.Bind<IGameAnalytics>()
      .FromMethod([&log, settings](DI::Resolver& r) {
        return std::make_unique<ProductAnalyticsSystem>(r.TryResolve<Storage::Files>(),
                                                        settings.ProductAnalyticsApiKey, settings.IsLogging, log);
      })
      .AsSingle()
      .NonLazy();
  // ResolveAll gathers the IGameAnalytics bindings above. Another service joins the group by
  // adding one more such binding, and the place of that binding decides when it is called relative
  // to the others.
  container.Bind<IGameAnalyticsGroup>()
      .FromMethod([&log](DI::Resolver& r) {
        return std::make_unique<GameAnalyticsGroup>(r.ResolveAll<IGameAnalytics>(), log);
      })
      .AsSingle()
      .NonLazy();
  container.Bind<AnalyticsUserProperties>().AsSingle().NonLazy();
  // The constructor registers the pause and quit callbacks, so NonLazy matters: the handler has to
  // exist before the first pause, although no binding here asks for it.
  container.Bind<ApplicationQuitHandler>()
      .FromMethod([&engine](DI::Resolver& r) {
        return std::make_unique<ApplicationQuitHandler>(r.Resolve<IGameAnalyticsGroup>(), r.Resolve<DI::SignalBus>(),
                                                        engine);
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::Analytics
