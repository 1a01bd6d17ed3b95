#pragma once
#include "objects/Interactable/InteractableInstaller.h"

namespace Game::Entities::Interactable::Installers {

// The toothy plant's installer: an interactable object whose skeletal animations keep playing while the
// game is paused, whatever its template says.
class ToothyPlantInstaller final : public InteractableInstaller {
 public:
  using InteractableInstaller::InteractableInstaller;
  void InstallBindings(DI::Container& container) override;

 protected:
  const char* InstallerName() const override { return "ToothyPlantInstaller"; }
};

}  // namespace Game::Entities::Interactable::Installers
