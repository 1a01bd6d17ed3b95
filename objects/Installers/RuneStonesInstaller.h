#pragma once
#include "objects/Interactable/InteractableInstaller.h"

namespace Game::Entities::Interactable::Installers {

// The rune stones' installer: an interactable object whose skeletal animations keep playing while the
// game is paused, whatever its template says.
class RuneStonesInstaller final : public InteractableInstaller {
 public:
  using InteractableInstaller::InteractableInstaller;
  void InstallBindings(DI::Container& container) override;

 protected:
  const char* InstallerName() const override { return "RuneStonesInstaller"; }
};

}  // namespace Game::Entities::Interactable::Installers
