#pragma once
#include "objects/Installers/CustomPipelineInstaller.h"

namespace Game::Entities::Interactable::Installers {

// The held-down button's installer: an object that runs its worker's pipeline itself, whose
// controller is a ClampedButtonController and whose taps go through the held button's own rule.
class ClampedButtonInstaller final : public CustomPipelineInstaller {
 public:
  using CustomPipelineInstaller::CustomPipelineInstaller;

 protected:
  void BindInputHandler(DI::Container& container) override;
  StateController* FindController() const override;
  const char* ControllerName() const override { return "ClampedButtonController"; }
  const char* InstallerName() const override { return "ClampedButtonInstaller"; }
};

}  // namespace Game::Entities::Interactable::Installers
