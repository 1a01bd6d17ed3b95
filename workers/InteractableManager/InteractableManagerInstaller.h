#pragma once
#include "platform/di/Installer.h"

namespace DI {
class SignalBus;
}

namespace Game::Managers::InteractableManager {

// The level scene's registry of interactable objects: declares, in this order,
// InteractableDestroyedSignal, InteractableCreatedSignal, FrozenStateChangedSignal and
// DroppableTargetCreatedSignal, and binds InteractableManager (also as IInteractableManager), made at
// once.
class InteractableManagerInstaller final : public DI::Installer {
 public:
  void InstallBindings(DI::Container& container) override;
  // The four declarations alone, in their order, for a scope that binds another registry.
  static void DeclareSignals(DI::SignalBus& signalBus);
};

}  // namespace Game::Managers::InteractableManager
