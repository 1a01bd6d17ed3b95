#pragma once
#include "objects/Interactable/InteractableInstaller.h"

namespace Game::Entities::Interactable::Installers {

// The installer of the other buildings: an interactable object whose outline tells a first build
// from an upgrade, and which keeps its way home to the workers' house.
class BuildingInstaller final : public InteractableInstaller {
 public:
  using InteractableInstaller::InteractableInstaller;
  // The inherited bindings, then the building's way-home handler, made at once.
  void InstallBindings(DI::Container& container) override;

 protected:
  void BindOutlineHandler(DI::Container& container) override;
  const char* InstallerName() const override { return "BuildingInstaller"; }
};

}  // namespace Game::Entities::Interactable::Installers
