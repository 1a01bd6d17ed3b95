/*
 * Wires the pack services into the container, from the shared pieces (network check, file places,
 * free space) through the checksum verificator and the two loaders up to the collector and
 * PackManager. The bindings are mostly factories that resolve their needs when they run, so a type
 * may be bound below one that uses it, as LevelPackVerificator is below the online loader.
 * AsSingle makes users share one object, which is how both loaders and the collector come to work
 * on the same LevelPackPlace. With no context the method stops after the signals and a bare
 * PackManager.
 */
#include "services/PackManager/PackManagerInstaller.h"

#include "kernel/Async/AsyncManager.h"
#include "kernel/Configuration/GameVersion.h"
#include "kernel/Interfaces/IScreenSleep.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldTable.h"
#include "platform/di/Container.h"
#include "platform/di/Make.h"
#include "platform/di/SignalBus.h"
#include "platform/net/IHttp.h"
#include "platform/render/IImageDecoder.h"
#include "platform/render/Renderer.h"
#include "platform/skeleton/SkeletonLibrary.h"
#include "platform/storage/Files.h"
#include "services/FreeSpaceManager/FreeSpaceManager.h"
#include "services/FreeSpaceManager/FreeSpaceManagerInstaller.h"
#include "services/NetworkManager/NetworkManager.h"
#include "services/NetworkManager/NetworkManagerInstaller.h"
#include "services/PackManager/BalanceSettingsRegistry.h"
#include "services/PackManager/CommonBundleProvider.h"
#include "services/PackManager/LevelPack.h"
#include "services/PackManager/LevelPackVerificator.h"
#include "services/PackManager/LevelPacksCollector.h"
#include "services/PackManager/PackLoaderOfflineService.h"
#include "services/PackManager/PackLoaderOnlineService.h"
#include "services/PackManager/PackManager.h"
#include "services/PackManager/PackSceneQueue.h"
#include "services/PackManager/ScreenUnsleepHandler.h"
#include "services/PackManager/Signals/LoadedLevelPackSignal.h"
#include "services/PackManager/Signals/StartedLoadingLevelPackSignal.h"
#include "services/PackManager/UIIconLocatorBundle.h"
#include "services/RemoteSettingsManager/RemoteSettingsManager.h"
#include "services/ResourceGuard/ResourceGuard.h"
#include "services/SaveManager/ISaveManager.h"

namespace Game::Managers::PackManager {

PackManagerInstaller::Settings PackManagerInstaller::ReadSettings(const Engine::FieldReader& fields) {
  return Engine::Read<Settings>(fields);
}

void PackManagerInstaller::InstallBindings(DI::Container& container) {
  // The pack signals belong to the scope whether or not anything is delivered: the level rules hear them.
  auto& bus = container.Resolve<DI::SignalBus>();
  bus.DeclareSignal<Signals::LoadedLevelPackSignal>();
  bus.DeclareSignal<Signals::StartedLoadingLevelPackSignal>();
  if (!_context) {
    // This PackManager comes from the default constructor, so it has no bus and no collector. Its
    // Initialize and Dispose would do nothing, and it is therefore bound without those interfaces.
    container.BindInterfacesAndSelfTo<PackManager, LevelSettingsManager::ILevelSettingsProvider>().AsSingle().NonLazy();
    return;
  }

  // The factories below may run after this method has returned. They therefore capture local
  // copies of the settings and the platform name instead of reaching into the installer through
  // `this`. The engine is captured by reference and must outlive them.
  Engine::Engine& engine = _context->Engine;
  const Settings settings = _settings;
  // The reachability check asks the content server itself.
  NetworkManager::NetworkManagerInstaller({settings.UrlPackServer}, *_context).InstallBindings(container);
  const std::string platform = LevelPackNames::PlatformName(PackManager::Platform());
  using GameVersion = Configuration::GameVersion;

  // Groups the file store, the packaged data, the scenes, the async runner, the log and the
  // platform name in one object, so the loaders and the collector take a single argument for all
  // of them.
  container.Bind<LevelPackPlace>()
      .FromMethod([&engine, platform](DI::Resolver& r) {
        return std::make_unique<LevelPackPlace>(LevelPackPlace{r.Resolve<Storage::Files>(), engine.PackagedData(),
                                                               engine.Scenes(), engine.Async(), engine.Log(),
                                                               platform});
      })
      .AsSingle();

  container.BindInterfacesAndSelfTo<RemoteSettingsManager::RemoteSettingsManager, DI::IInitializable, DI::IDisposable>()
      .FromMethod([settings, &engine](DI::Resolver& r) {
        // The lambda holds the manager by reference and asks it at each call, so the service sees
        // the state of the network at that moment, not the one at creation. The loader and the
        // verificator below do the same.
        auto& network = r.Resolve<NetworkManager::NetworkManager>();
        return std::make_unique<RemoteSettingsManager::RemoteSettingsManager>(
            settings.UrlPackServer, r.Resolve<GameVersion>().Version, r.Resolve<Net::IHttp>(),
            r.Resolve<AsyncManager::AsyncManager>(), [&network] { return network.IsNetworkAviability(); },
            r.Resolve<Storage::Files>(), engine.Log());
      })
      .AsSingle()
      .NonLazy();

  // The screen's sleep goes through the program's screen device; without one only the log tells.
  container.BindInterfacesAndSelfTo<ScreenUnsleepHandler, DI::IInitializable, DI::IDisposable>()
      .FromMethod([&engine](DI::Resolver& r) {
        // Stays an empty function when no screen device is bound; the handler tests for that
        // before it calls.
        std::function<void(bool)> setNeverSleep;
        if (auto* screen = r.TryResolve<Game::Interfaces::IScreenSleep>())
          setNeverSleep = [screen](bool neverSleep) { screen->SetNeverSleep(neverSleep); };
        return std::make_unique<ScreenUnsleepHandler>(r.Resolve<DI::SignalBus>(), std::move(setNeverSleep),
                                                      engine.Log());
      })
      .AsSingle()
      .NonLazy();

  container.BindInterfacesAndSelfTo<CommonBundleProvider, IBundleProvider, DI::IDisposable>()
      .FromMethod([&engine, platform](DI::Resolver& r) {
        // The renderer and the skeleton library are optional: TryResolve hands over a pointer that
        // is null when nothing is bound, while a plain Resolve marks what the provider cannot do
        // without.
        return std::make_unique<CommonBundleProvider>(r.Resolve<ResourceGuard::ResourceGuard>(), engine.PackagedData(),
                                                      platform, r.Resolve<Render::IImageDecoder>(), engine.Async(),
                                                      engine.Log(), r.TryResolve<Render::Renderer>(),
                                                      r.TryResolve<Skeleton::SkeletonLibrary>());
      })
      .AsSingle()
      .NonLazy();
  // Not marked NonLazy, so it is made when something first asks for it. It reads through
  // IBundleProvider, which the binding above supplies.
  container.Bind<BalanceSettingsRegistry>()
      .FromMethod([&engine](DI::Resolver& r) {
        return std::make_unique<BalanceSettingsRegistry>(r.Resolve<IBundleProvider>(), engine.Log());
      })
      .AsSingle();
  // The locator's constructor is what requests the icon atlases. NonLazy therefore starts that
  // loading early instead of at the first icon request.
  container.BindInterfacesAndSelfTo<UIIconLocatorBundle, UI::IUIIconLocator>()
      .FromMethod(DI::Make<UIIconLocatorBundle, IBundleProvider>())
      .AsSingle()
      .NonLazy();

  // Provides the FreeSpaceManager that the online loader's factory resolves just below.
  FreeSpaceManager::FreeSpaceManagerInstaller(*_context).InstallBindings(container);

  // Both loaders are bound under their own types and not as IPackLoader, since the users below
  // must tell one from the other.
  container.BindInterfacesAndSelfTo<PackLoaderOnlineService, DI::IDisposable>()
      .FromMethod([settings](DI::Resolver& r) {
        auto& network = r.Resolve<NetworkManager::NetworkManager>();
        auto& space = r.Resolve<FreeSpaceManager::FreeSpaceManager>();
        return std::make_unique<PackLoaderOnlineService>(
            r.Resolve<LevelPackPlace>(), r.Resolve<Net::IHttp>(), r.Resolve<AsyncManager::AsyncManager>(),
            [&network] { return network.IsNetworkAviability(); }, [&space] { return space.IsAviabilityFreeSpace(); },
            r.Resolve<DI::SignalBus>(), settings.UrlPackServer, r.Resolve<GameVersion>().Version,
            r.Resolve<LevelPackVerificator>());
      })
      .AsSingle();
  // Gets the same server address and version as the online loader. The two must stay in step,
  // because that loader checks the files it downloads against this object's checksums.
  container.BindInterfacesAndSelfTo<LevelPackVerificator, DI::IInitializable, DI::IDisposable>()
      .FromMethod([settings, platform, &engine](DI::Resolver& r) {
        auto& network = r.Resolve<NetworkManager::NetworkManager>();
        return std::make_unique<LevelPackVerificator>(
            r.Resolve<GameVersion>().Version, settings.CountPack, settings.UrlPackServer, platform,
            r.Resolve<Net::IHttp>(), r.Resolve<AsyncManager::AsyncManager>(),
            [&network] { return network.IsNetworkAviability(); }, engine.Log());
      })
      .AsSingle()
      .NonLazy();
  // Takes the online loader as an argument, so resolving this one makes the online one first. The
  // online loader must not come to depend on this one, or neither could be made.
  container.BindInterfacesAndSelfTo<PackLoaderOfflineService, DI::IDisposable>()
      .FromMethod([](DI::Resolver& r) {
        return std::make_unique<PackLoaderOfflineService>(
            r.Resolve<LevelPackPlace>(), false, r.Resolve<AsyncManager::AsyncManager>(),
            r.Resolve<PackLoaderOnlineService>(), r.Resolve<LevelPackVerificator>(), r.Resolve<DI::SignalBus>());
      })
      .AsSingle();
  // Receives both loaders next to the verificator and the save manager. The pack count passed here
  // is the same setting the verificator gets, so the two agree on how many packs there are.
  container.BindInterfacesAndSelfTo<LevelPacksCollector, IPackCollector, DI::IInitializable, DI::IDisposable>()
      .FromMethod([settings](DI::Resolver& r) {
        return std::make_unique<LevelPacksCollector>(
            r.Resolve<LevelPackPlace>(), r.Resolve<LevelPackVerificator>(), r.Resolve<PackLoaderOnlineService>(),
            r.Resolve<PackLoaderOfflineService>(), r.Resolve<SaveManager::ISaveManager>(), r.Resolve<DI::SignalBus>(),
            settings.CountPack, settings.LengthPack, r.Resolve<GameVersion>().Version);
      })
      .AsSingle()
      .NonLazy();
  // Reachable through IPackSceneQueue alone. It takes the concrete collector because it looks up
  // that class's packs and reads their states.
  container.BindInterfacesTo<PackSceneQueue, IPackSceneQueue>()
      .FromMethod([](DI::Resolver& r) { return std::make_unique<PackSceneQueue>(r.Resolve<LevelPacksCollector>()); })
      .AsSingle();
  // The types after PackManager follow the order of its constructor's parameters. Both loaders fit
  // either of the first two parameters, so swapping them would still compile but would exchange
  // the online and the offline role.
  container.BindInterfacesAndSelfTo<PackManager, DI::IInitializable, DI::IDisposable,
                                   LevelSettingsManager::ILevelSettingsProvider>()
      .FromMethod(
          DI::Make<PackManager, PackLoaderOnlineService, PackLoaderOfflineService, DI::SignalBus, IPackCollector>())
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::Managers::PackManager
