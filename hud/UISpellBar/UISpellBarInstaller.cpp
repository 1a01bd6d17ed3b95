/*
 * Binds a single UISpellBar, reachable as itself and as IUISpellBar. The factory lambda holds a
 * reference to the engine's world, so that world must outlive the binding.
 */
#include "hud/UISpellBar/UISpellBarInstaller.h"

#include <memory>

#include "hud/UISpellBar/UISpellBar.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/Engine.h"
#include "platform/di/Container.h"

namespace Game::UI {

void UISpellBarInstaller::InstallBindings(DI::Container& container) {
  Engine::World& world = _context.Engine.GetWorld();
  container.BindInterfacesAndSelfTo<UISpellBar, IUISpellBar>()
      .FromMethod([&world](DI::Resolver&) { return std::make_unique<UISpellBar>(world); })
      .AsSingle();
}

}  // namespace Game::UI
