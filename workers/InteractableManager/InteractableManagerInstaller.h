#pragma once
#include "platform/di/Installer.h"

namespace Game::Managers::InteractableManager {

// The level scene's registry of interactable objects: declares InteractableDestroyedSignal and
// InteractableCreatedSignal and binds InteractableManager (also as IInteractableManager).
class InteractableManagerInstaller final : public DI::Installer {
 public:
  void InstallBindings(DI::Container& container) override;
};

}  // namespace Game::Managers::InteractableManager
