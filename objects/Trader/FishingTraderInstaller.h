#pragma once
#include "objects/Interactable/InteractableInstaller.h"

namespace Game::Entities::Interactable::Installers {

// The trader's installer: an interactable object whose controller is a TraderStateController, with
// the handler that lets the hammer used elsewhere take its trades.
class FishingTraderInstaller final : public InteractableInstaller {
 public:
  using InteractableInstaller::InteractableInstaller;

 protected:
  void BindController(DI::Container& container) override;
  StateController* FindController() const override;
  const char* ControllerName() const override { return "TraderStateController"; }
  const char* InstallerName() const override { return "FishingTraderInstaller"; }
};

}  // namespace Game::Entities::Interactable::Installers
