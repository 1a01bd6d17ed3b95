/*
 * Binds one shared object under both interfaces.
 */
#include "states/BuildingStateAccess/BuildingStateAccessInstaller.h"

#include "platform/di/Container.h"
#include "states/BuildingStateAccess/BaseStateAccess.h"

namespace Game::Entities::Interactable::States {

void BuildingStateAccessInstaller::InstallBindings(DI::Container& container) {
  // Skips only when both are bound already; if just one is, the pair is bound here, so both
  // interfaces lead to the same object.
  if (container.HasBinding<IBuildingStateAccess>() && container.HasBinding<IProducingBarKey>()) return;
  container.BindInterfacesTo<BaseStateAccess, IBuildingStateAccess, IProducingBarKey>().AsSingle();
}

}  // namespace Game::Entities::Interactable::States
