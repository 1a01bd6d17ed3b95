/*
 * Registers a factory that builds the initializer from the container's SocialKit and the engine's
 * log; the log is fetched beforehand and captured by reference, so the factory holds nothing of
 * the installer itself.
 */
#include "services/Analytics/SocialKitInstaller.h"

#include "platform/context/InstallerRegistry.h"
#include "platform/core/Engine.h"
#include "platform/di/Container.h"
#include "services/Analytics/SocialKitInitializer.h"
#include "services/Analytics/Systems/SocialKit.h"

namespace Game::Analytics {

void SocialKitInstaller::InstallBindings(DI::Container& container) {
  Engine::ILog& log = _context.Engine.Log();
  container.Bind<SocialKitInitializer>()
      .FromMethod([&log](DI::Resolver& r) { return std::make_unique<SocialKitInitializer>(r.Resolve<SocialKit>(), log); })
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::Analytics
