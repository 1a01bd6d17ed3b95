/*
 * Fits the general custom-pipeline installer to the held button by overriding which controller it
 * finds and which input handler it binds.
 */
#include "objects/Buttons/ClampedButtonInstaller.h"

#include "objects/Buttons/ClampedButtonController.h"
#include "objects/Buttons/ClampedButtonInputHandler.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/context/NewComponentBinding.h"
#include "platform/core/GameObject.h"
#include "platform/di/Container.h"

namespace Game::Entities::Interactable::Installers {

StateController* ClampedButtonInstaller::FindController() const {
  // Null when there is no owner or the owner has no such controller.
  return _context.Owner ? _context.Owner->Get<ClampedButtonController>() : nullptr;
}

void ClampedButtonInstaller::BindInputHandler(DI::Container& container) {
  // Bound under IInputHandler, so code asking for that interface gets the toggle rule.
  Context::BindNewComponentOn<Handlers::ClampedButtonInputHandler, Interfaces::IInputHandler>(_context.Contexts,
                                                                                              container, *_context.Owner)
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::Entities::Interactable::Installers
