/*
 * Reads the authored time server and binds the network clock with it. ReadSettings runs before the
 * installer is constructed, InstallBindings fills the container, and the factory lambda runs when
 * the container makes the manager.
 */
#include "services/NetworkTimeManager/NetworkTimeManagerInstaller.h"

#include "platform/context/InstallerRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldTable.h"
#include "platform/di/Container.h"
#include "platform/di/IDisposable.h"
#include "platform/di/SignalBus.h"
#include "platform/net/IUdp.h"
#include "services/NetworkTimeManager/NetworkTimeManager.h"
#include "services/NetworkTimeManager/Signals/NetworkTimeReloadedSignal.h"

namespace Game::Managers::NetworkTimeManager {

Helpers::NtpTime::Settings NetworkTimeManagerInstaller::ReadSettings(const Engine::FieldReader& fields) {
  return Engine::Read<Helpers::NtpTime::Settings>(fields);
}

void NetworkTimeManagerInstaller::InstallBindings(DI::Container& container) {
  // The manager fires this signal from Tick, so it is declared ahead of the binding that creates
  // the manager.
  container.Resolve<DI::SignalBus>().DeclareSignal<Signals::NetworkTimeReloadedSignal>();
  Engine::Engine& engine = _context.Engine;
  // The lambda holds its own copy of the time server but only a reference to the engine, whose
  // clock the manager keeps using.
  container.BindInterfacesAndSelfTo<NetworkTimeManager, DI::IInitializable, DI::ITickable, DI::IDisposable>()
      .FromMethod([timeServer = _timeServer, &engine](DI::Resolver& r) {
        return std::make_unique<NetworkTimeManager>(r.Resolve<Net::IUdp>(), timeServer, engine.Time(),
                                                    r.Resolve<DI::SignalBus>());
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::Managers::NetworkTimeManager
