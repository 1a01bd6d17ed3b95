/*
 * Binds the cabinet's confirm window in the container and supplies the callback that sets it up
 * from the resolver.
 */
#include "windows/CabinetConfirmWindow/CabinetConfirmWindowInstaller.h"

#include "frame/Localization/LocalizationSystem.h"
#include "hud/GamepadIcon/GamepadIcon.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/di/SignalBus.h"
#include "rules/CabinetManager/CabinetManager.h"
#include "windows/CabinetConfirmWindow/CabinetConfirmWindow.h"
#include "windows/WindowManager/SceneWindow.h"
#include "windows/WindowManager/WindowManager.h"

namespace Game::UI::Windows::CabinetConfirmWindow {

void CabinetConfirmWindowInstaller::InstallBindings(DI::Container& container) {
  // The callback below captures these two references instead of the installer itself, so both
  // objects must still exist when it runs.
  Engine::Engine& engine = _context.Engine;
  Tween::TweenSystem& tweens = _tweens;
  BindSceneWindow<CabinetConfirmWindow>(
      container, engine, _settings.WindowPrefab, "CabinetConfirmWindowInstaller",
      "CabinetConfirmWindowPrefab", [&engine, &tweens](DI::Resolver& r, CabinetConfirmWindow& window) {
        // Filled by position in the order of the Collaborators fields; the glyphs alone may be
        // absent.
        window.Construct({r.Resolve<WindowManager>(), r.Resolve<Localization::LocalizationSystem>(),
                          r.Resolve<DI::SignalBus>(), r.TryResolve<GamepadIcon>(),
                          r.Resolve<Managers::Cabinet::CabinetManager>(), tweens, engine.Time()});
        // Switches the object off, so the window starts hidden once Construct has connected it.
        window.Initialize();
      });
}

}  // namespace Game::UI::Windows::CabinetConfirmWindow
