#pragma once
#include "objects/Interactable/InteractableInstaller.h"

namespace Game::Entities::Interactable::Installers {

// The installer of an object that runs its workers' task pipelines itself: everything an
// interactable object gets, then the sixteen worker task factories in the object's own scope, so
// that its states make their AI steps there (bound to this object, not to the worker).
class CustomPipelineInstaller : public InteractableInstaller {
 public:
  using InteractableInstaller::InteractableInstaller;
  void InstallBindings(DI::Container& container) override;

 protected:
  // The factories of the moving, waiting, interacting, timed-function, button, teleport,
  // drag-and-drop and availability steps, in that order.
  void SetupTaskFactories(DI::Container& container);
  const char* InstallerName() const override { return "CustomPipelineInstaller"; }
};

}  // namespace Game::Entities::Interactable::Installers
