#pragma once
#include "objects/Interactable/InteractableInstaller.h"

namespace Game::Entities::Interactable::Installers {

// The moving enemy's installer: an interactable object whose controller is an EnemyMovingController,
// found also as the walker, the scare and the spawned object its spawner watches, with the scare
// handler that sends the workers it comes near home.
class EnemyMovingInstaller final : public InteractableInstaller {
 public:
  using InteractableInstaller::InteractableInstaller;

 protected:
  void BindController(DI::Container& container) override;
  StateController* FindController() const override;
  const char* ControllerName() const override { return "EnemyMovingController"; }
  const char* InstallerName() const override { return "EnemyMovingInstaller"; }
};

}  // namespace Game::Entities::Interactable::Installers
