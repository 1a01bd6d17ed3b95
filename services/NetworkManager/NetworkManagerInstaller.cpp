/*
 * Reads the server address from the settings and binds the network manager with it. Fields maps
 * the JSON key to the member, ReadSettings fills a Settings value through a field reader, and
 * InstallBindings hands the stored address to the factory. Both signals are declared before the
 * factory is registered, because the manager subscribes to them in its constructor.
 */
#include "services/NetworkManager/NetworkManagerInstaller.h"

#include "kernel/Async/AsyncManager.h"
#include "kernel/GameManager/IGameManager.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldTable.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/net/IHttp.h"
#include "services/Interfaces/IErrorWindowOpener.h"
#include "services/NetworkManager/NetworkManager.h"
#include "services/NetworkManager/Signals/NetworkErrorSignal.h"
#include "services/NetworkManager/Signals/NetworkForceCheckSignal.h"

namespace Game::Managers::NetworkManager {

const Engine::FieldTable<NetworkManagerInstaller::Settings>& NetworkManagerInstaller::Settings::Fields() {
  // Built once, on the first call, and kept for the life of the program, so the returned reference
  // stays valid. A new setting needs an entry here to be read.
  static const Engine::FieldTable<Settings> table{{"UrlPackServer", &Settings::UrlPackServer}};
  return table;
}

NetworkManagerInstaller::Settings NetworkManagerInstaller::ReadSettings(const Engine::FieldReader& fields) {
  return Engine::Read<Settings>(fields);
}

void NetworkManagerInstaller::InstallBindings(DI::Container& container) {
  auto& bus = container.Resolve<DI::SignalBus>();
  bus.DeclareSignal<Signals::NetworkErrorSignal>();
  bus.DeclareSignal<Signals::NetworkForceCheckSignal>();

  Engine::Engine& engine = _context.Engine;
  // The address is copied into the factory and the engine is captured by reference, so the factory
  // does not reach back into the installer. NonLazy matters here too: checks start from the
  // manager's own late tick, not from a caller's request.
  container.BindInterfacesAndSelfTo<NetworkManager, DI::ILateTickable, DI::IDisposable>()
      .FromMethod([url = _settings.UrlPackServer, &engine](DI::Resolver& r) {
        return std::make_unique<NetworkManager>(url, r.Resolve<Net::IHttp>(), r.Resolve<AsyncManager::AsyncManager>(),
                                                r.Resolve<GameManager::IGameManager>(),
                                                r.Resolve<Interfaces::IErrorWindowOpener>(), r.Resolve<DI::SignalBus>(),
                                                engine.Time(), engine.Log());
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::Managers::NetworkManager
