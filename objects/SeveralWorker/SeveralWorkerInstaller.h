#pragma once
#include "objects/Interactable/InteractableInstaller.h"

namespace Game::Entities::Interactable::Installers {

// The several-worker site's installer: an interactable object whose controller is a
// SeveralWorkerStateController and whose outline stays up while more workers may join.
class SeveralWorkerInstaller final : public InteractableInstaller {
 public:
  using InteractableInstaller::InteractableInstaller;

 protected:
  void BindOutlineHandler(DI::Container& container) override;
  StateController* FindController() const override;
  const char* ControllerName() const override { return "SeveralWorkerStateController"; }
  const char* InstallerName() const override { return "SeveralWorkerInstaller"; }
};

}  // namespace Game::Entities::Interactable::Installers
