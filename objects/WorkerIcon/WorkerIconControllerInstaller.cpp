#include "objects/WorkerIcon/WorkerIconControllerInstaller.h"

#include <string>

#include "objects/Components/WorkerIcon.h"
#include "objects/Components/WorkerIconController.h"
#include "objects/WorkerBuilding/WorkerBuilding.h"
#include "objects/WorkerIcon/Signals/WorkerComponentSignals.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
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

  // The row of icons, when the object carries one.
  Engine::GameObject& owner = *_context.Owner;
  auto* controller = owner.GetInChildren<WorkerIconController>(true);
  if (!controller) return;
  WorkerIconController::Parts parts;
  parts.Icons = owner.GetAllInChildren<WorkerIcon>(true);
  if (auto* building = owner.GetInParent<WorkerBuilding>()) {
    const size_t slots = building->WorkerBuildingSettings.WorkerStartPositions.size();
    if (parts.Icons.size() < slots) {
      owner.GetWorld().Log().Error("WorkerIconControllerInstaller: the object " + owner.Path() + " has " +
                                   std::to_string(parts.Icons.size()) + " worker icons for the " +
                                   std::to_string(slots) + " worker slots of its building; its icons are not built");
      return;
    }
  }
  container.Bind<WorkerIconController::Parts>().FromValue(std::move(parts)).WhenInjectedInto<WorkerIconController>();
  container.BindInterfacesAndSelfTo<WorkerIconController>().FromInstance(*controller);
}

}  // namespace Game::Entities::Interactable::Components
