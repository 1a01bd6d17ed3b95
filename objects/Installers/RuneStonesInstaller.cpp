/*
 * Turns the pause setting off, then installs the usual bindings.
 */
#include "objects/Installers/RuneStonesInstaller.h"

namespace Game::Entities::Interactable::Installers {

void RuneStonesInstaller::InstallBindings(DI::Container& container) {
  // Must precede the base call, which reads it.
  _settings.PauseAnimationsWhenGamePaused = false;
  InteractableInstaller::InstallBindings(container);
}

}  // namespace Game::Entities::Interactable::Installers
