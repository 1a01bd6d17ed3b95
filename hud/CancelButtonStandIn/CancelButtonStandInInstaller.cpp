/*
 * Binds the logging cancel buttons as ICancelButtonManager when the container has no such binding
 * yet, so it has to run after any installer that binds the drawn ones.
 */
#include "hud/CancelButtonStandIn/CancelButtonStandInInstaller.h"

#include <memory>

#include "hud/CancelButtonStandIn/CancelButtonStandIn.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/Engine.h"
#include "platform/di/Container.h"
#include "platform/di/Resolver.h"
#include "platform/di/SignalBus.h"

namespace Game::UI {

void CancelButtonStandInInstaller::InstallBindings(DI::Container& container) {
  if (container.HasBinding<ICancelButtonManager>()) return;
  // The lambda below captures the log itself, not this installer or its context, so it needs
  // neither of them alive when the resolver calls it.
  Engine::ILog& log = _context.Engine.Log();
  container.BindInterfacesAndSelfTo<CancelButtonStandIn, ICancelButtonManager, DI::IDisposable>()
      .FromMethod([&log](DI::Resolver& r) { return std::make_unique<CancelButtonStandIn>(r.Resolve<DI::SignalBus>(), log); })
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::UI
