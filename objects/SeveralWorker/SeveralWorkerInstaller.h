#pragma once
#include "objects/Installers/CustomPipelineInstaller.h"

namespace Game::Entities::Interactable::Installers {

// The several-worker site's installer: an object that runs its workers' task pipelines itself,
// whose controller is a SeveralWorkerStateController and whose outline stays up while more workers
// may join.
class SeveralWorkerInstaller final : public CustomPipelineInstaller {
 public:
  using CustomPipelineInstaller::CustomPipelineInstaller;

 protected:
  void BindOutlineHandler(DI::Container& container) override;
  StateController* FindController() const override;
  const char* ControllerName() const override { return "SeveralWorkerStateController"; }
  const char* InstallerName() const override { return "SeveralWorkerInstaller"; }
};

}  // namespace Game::Entities::Interactable::Installers
