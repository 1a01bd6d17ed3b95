#include "objects/WorkerIcon/WorkerIconControllerInstaller.h"

#include "objects/WorkerIcon/Signals/WorkerComponentSignals.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "rules/BuildingManager/Interfaces/IWorkerProviderBuilding.h"

namespace Game::Entities::Interactable::Components {

void WorkerIconControllerInstaller::InstallBindings(DI::Container& container) {
  // The building's own bus: this installer runs in the building's scope or in a scope below it (the
  // icons' object). A building its installer refused has no scope, and the scene's bus is not its
  // to declare on.
  if (!_context.Owner || !container.TryResolve<Managers::BuildingManager::Interfaces::IWorkerProviderBuilding>()) return;
  auto* bus = &container.Resolve<DI::SignalBus>();
  bus->DeclareSignal<Signals::WorkerCreatedSignal>();
  bus->DeclareSignal<Signals::WorkerRemovedSignal>();
  bus->DeclareSignal<Signals::WorkerExitSignal>();
  bus->DeclareSignal<Signals::WorkerEnterSignal>();
}

}  // namespace Game::Entities::Interactable::Components
