/*
 * Binds one GamepadIcon for the scope, but only if an IUIIconLocator is already bound when this
 * runs, so the installer that provides the locator has to come first.
 */
#include "hud/GamepadIcon/GamepadIconInstaller.h"

#include <memory>

#include "hud/GamepadIcon/GamepadIcon.h"
#include "kernel/UIIconLocator/IUIIconLocator.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/Engine.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"

namespace Game::UI {

void GamepadIconInstaller::InstallBindings(DI::Container& container) {
  Engine::ILog& log = _context.Engine.Log();
  // Without an icon source there are no glyph pictures: the controls show none.
  if (!container.HasBinding<IUIIconLocator>()) {
    log.Warning("GamepadIconInstaller: no icon locator is bound; no gamepad glyphs are shown");
    return;
  }
  // The factory runs after InstallBindings has returned, so it captures the engine's log and not
  // this installer.
  container.Bind<GamepadIcon>()
      .FromMethod([&log](DI::Resolver& r) {
        return std::make_unique<GamepadIcon>(r.Resolve<IUIIconLocator>(), r.Resolve<DI::SignalBus>(), log);
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::UI
