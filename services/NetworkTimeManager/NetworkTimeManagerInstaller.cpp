#include "services/NetworkTimeManager/NetworkTimeManagerInstaller.h"

#include "platform/context/InstallerRegistry.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/net/IUdp.h"
#include "services/NetworkTimeManager/NetworkTimeManager.h"
#include "services/NetworkTimeManager/Signals/NetworkTimeReloadedSignal.h"

namespace Game::Managers::NetworkTimeManager {

Helpers::NtpTime::Settings NetworkTimeManagerInstaller::ReadSettings(const Engine::FieldReader& fields) {
  Helpers::NtpTime::Settings settings;
  settings.Host = fields.String("TimeServerHost", settings.Host);
  const int port = fields.Int("TimeServerPort", settings.Port);
  if (port < 1 || port > 65535) fields.Fail("TimeServerPort", "must be a port number from 1 to 65535");
  settings.Port = static_cast<uint16_t>(port);
  return settings;
}

void NetworkTimeManagerInstaller::InstallBindings(DI::Container& container) {
  container.Resolve<DI::SignalBus>().DeclareSignal<Signals::NetworkTimeReloadedSignal>();
  Engine::Engine& engine = _context.Engine;
  container.BindInterfacesAndSelfTo<NetworkTimeManager, DI::IInitializable, DI::ITickable>()
      .FromMethod([timeServer = _timeServer, &engine](DI::Resolver& r) {
        return std::make_unique<NetworkTimeManager>(r.Resolve<Net::IUdp>(), timeServer, engine.Time(),
                                                    r.Resolve<DI::SignalBus>());
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::Managers::NetworkTimeManager
