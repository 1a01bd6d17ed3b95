#include "hud/InteractionBar/InteractionBarInstaller.h"

#include "hud/InteractionBar/InteractionBarManager.h"
#include "platform/di/Container.h"

namespace Game::UI::InteractionBar {

void InteractionBarInstaller::InstallBindings(DI::Container& container) {
  container.BindInterfacesAndSelfTo<InteractionBarManager, IInteractionBarManager>().AsSingle();
}

}  // namespace Game::UI::InteractionBar
