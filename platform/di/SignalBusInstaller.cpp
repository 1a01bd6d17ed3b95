/*
 * Creates a scope's bus as a child of the one found from its parent, so both share one delivery
 * queue.
 */
#include "platform/di/SignalBusInstaller.h"

#include <memory>

#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"

namespace DI {

void SignalBusInstaller::Install(Container& container) {
  // Only a local binding counts; an inherited bus doesn't stop the install.
  if (container.HasLocalBinding<SignalBus>()) return;
  SignalBus* parentBus = container.Parent() ? container.Parent()->TryResolve<SignalBus>() : nullptr;
  container.Bind<SignalBus>().FromInstance(std::make_unique<SignalBus>(parentBus));
}

void SignalBusInstaller::InstallBindings(Container& container) { Install(container); }

}  // namespace DI
