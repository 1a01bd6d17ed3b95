#pragma once
#include "platform/di/Installer.h"

namespace Game::Entities::Interactable::States {

// Gives the buildings of the scope their view of the stages (IBuildingStateAccess) and the geyser
// its bar key (IProducingBarKey): one BaseStateAccess under both, unless a scope above has them.
class BuildingStateAccessInstaller final : public DI::Installer {
 public:
  void InstallBindings(DI::Container& container) override;
};

}  // namespace Game::Entities::Interactable::States
