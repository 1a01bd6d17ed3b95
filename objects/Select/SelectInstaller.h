#pragma once
#include "objects/Interactable/InteractableInstaller.h"

namespace Game::Entities::Interactable::Installers {

// The installer of a select object: an interactable object whose controller is a
// SelectStateController and whose tap orders the harvest only.
class SelectInstaller final : public InteractableInstaller {
 public:
  using InteractableInstaller::InteractableInstaller;

 protected:
  StateController* FindController() const override;
  void BindInputHandler(DI::Container& container) override;
  const char* ControllerName() const override { return "SelectStateController"; }
  const char* InstallerName() const override { return "SelectInstaller"; }
};

}  // namespace Game::Entities::Interactable::Installers
