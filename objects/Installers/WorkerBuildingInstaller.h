#pragma once
#include "objects/Interactable/InteractableInstaller.h"

namespace Game::Entities::Interactable::Installers {

// A worker house's installer: an interactable object whose controller is a WorkerBuilding (or one
// of its kinds) and whose outline shows when an upgrade can be ordered.
class WorkerBuildingInstaller final : public InteractableInstaller {
 public:
  using InteractableInstaller::InteractableInstaller;

 protected:
  void BindController(DI::Container& container) override;
  void BindOutlineHandler(DI::Container& container) override;
  StateController* FindController() const override;
  const char* ControllerName() const override { return "WorkerBuilding"; }
  const char* InstallerName() const override { return "WorkerBuildingInstaller"; }
  // The house brings the workers: without it nothing of the level can be done.
  bool IsNeededByTheLevel() const override { return true; }
};

}  // namespace Game::Entities::Interactable::Installers
