/*
 * Fills the base installer's hooks for a house: which controller to look for, how to bind it and
 * which outline to use.
 */
#include "objects/Installers/WorkerBuildingInstaller.h"

#include "objects/Installers/ControllerContracts.h"
#include "objects/OutlineHandler/WorkerBuildingOutlineHandler.h"
#include "objects/WorkerBuilding/WorkerBuilding.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/di/Container.h"

namespace Game::Entities::Interactable::Installers {

StateController* WorkerBuildingInstaller::FindController() const {
  return _context.Owner ? _context.Owner->Get<WorkerBuilding>() : nullptr;
}

// The base calls this only once FindController has returned non-null. The cast restores the type
// so that the house's longer contract list is chosen.
void WorkerBuildingInstaller::BindController(DI::Container& container) {
  Installers::BindController(container, *static_cast<WorkerBuilding*>(FindController()));
}

void WorkerBuildingInstaller::BindOutlineHandler(DI::Container& container) {
  Handlers::WorkerBuildingOutlineHandler::Bind(container);
}

}  // namespace Game::Entities::Interactable::Installers
