/*
 * Clears the pause setting before the usual bindings are installed.
 */
#include "objects/Installers/ToothyPlantInstaller.h"

namespace Game::Entities::Interactable::Installers {

void ToothyPlantInstaller::InstallBindings(DI::Container& container) {
  // The base reads this, so it goes first.
  _settings.PauseAnimationsWhenGamePaused = false;
  InteractableInstaller::InstallBindings(container);
}

}  // namespace Game::Entities::Interactable::Installers
