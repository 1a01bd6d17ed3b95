#include "hud/UITimeDisplay/UITimeDisplayInstaller.h"

#include <memory>

#include "hud/InteractionBar/InteractionBarManager.h"
#include "hud/UISpellBar/UISpellBar.h"
#include "hud/UITimeDisplay/UITimeDisplay.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/Engine.h"
#include "platform/di/Container.h"

namespace Game::UI {

void UITimeDisplayInstaller::InstallBindings(DI::Container& container) {
  Engine::World& world = _context.Engine.GetWorld();
  container.BindInterfacesAndSelfTo<UITimeDisplay, IUITimeDisplay>()
      .FromMethod([&world](DI::Resolver&) { return std::make_unique<UITimeDisplay>(world); })
      .AsSingle();
  container.BindInterfacesAndSelfTo<UISpellBar, IUISpellBar>()
      .FromMethod([&world](DI::Resolver&) { return std::make_unique<UISpellBar>(world); })
      .AsSingle();
  container.BindInterfacesAndSelfTo<InteractionBar::InteractionBarManager, InteractionBar::IInteractionBarManager>()
      .AsSingle();
}

}  // namespace Game::UI
