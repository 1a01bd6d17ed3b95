/*
 * Wires the games-services manager into a container in dependency order: its signals, a client if
 * there is none, then the manager itself.
 */
#include "services/SocialPlatform/SocialPlatformInstaller.h"

#include <memory>

#include "platform/context/InstallerRegistry.h"
#include "platform/core/Engine.h"
#include "platform/di/Container.h"
#include "platform/di/Make.h"
#include "platform/di/SignalBus.h"
#include "platform/social/OfflineGamesServicesClient.h"
#include "services/SocialPlatform/GamesServicesManager.h"
#include "services/SocialPlatform/Signals/AchievementProgressedSignal.h"
#include "services/SocialPlatform/Signals/AchievementUnlockedSignal.h"
#include "services/SocialPlatform/Signals/ScoreReportedSignal.h"

namespace Game::Managers::SocialPlatform {

void SocialPlatformInstaller::InstallBindings(DI::Container& container) {
  auto& bus = container.Resolve<DI::SignalBus>();
  // Declared before the manager is bound, because its Initialize subscribes to all three.
  bus.DeclareSignal<Signals::AchievementProgressedSignal>();
  bus.DeclareSignal<Signals::AchievementUnlockedSignal>();
  bus.DeclareSignal<Signals::ScoreReportedSignal>();
  // Only a client bound before this installer runs is noticed here and keeps the offline one out.
  if (!container.HasBinding<Social::IGamesServicesClient>())
    container.Bind<Social::IGamesServicesClient>()
        .FromMethod(DI::Make<Social::OfflineGamesServicesClient>())
        .AsSingle();
  Engine::ILog& log = _context.Engine.Log();
  // One instance stands behind all these types, so whoever asks ISocialPlatform about the sign-in
  // sees the state of the object that was initialised.
  container.BindInterfacesAndSelfTo<GamesServicesManager, ISocialPlatform, DI::IInitializable, DI::IDisposable>()
      .FromMethod([&log](DI::Resolver& r) {
        // Runs after InstallBindings may have returned; it holds a reference to the engine's log
        // and nothing of this installer.
        return std::make_unique<GamesServicesManager>(r.Resolve<DI::SignalBus>(),
                                                      r.Resolve<Social::IGamesServicesClient>(), log);
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::Managers::SocialPlatform
