/*
 * Picks the controller and the outline handler for a site shared by several workers, passing the
 * controller to the handler as its source of worker counts.
 */
#include "objects/SeveralWorker/SeveralWorkerInstaller.h"

#include "objects/SeveralWorker/SeveralWorkerOutlineHandler.h"
#include "objects/SeveralWorker/SeveralWorkerStateController.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/di/Container.h"

namespace Game::Entities::Interactable::Installers {

StateController* SeveralWorkerInstaller::FindController() const {
  return _context.Owner ? _context.Owner->Get<SeveralWorkerStateController>() : nullptr;
}

void SeveralWorkerInstaller::BindOutlineHandler(DI::Container& container) {
  // The static cast holds because FindController returns either this very type or null.
  auto* site = static_cast<SeveralWorkerStateController*>(FindController());
  if (site) Handlers::SeveralWorkerOutlineHandler::Bind(container, *site);
}

}  // namespace Game::Entities::Interactable::Installers
