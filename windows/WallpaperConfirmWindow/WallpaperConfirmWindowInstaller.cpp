/*
 * Binds the confirmation window from its prefab, with a callback that resolves its collaborators
 * from the scope. It declares no signal of its own, and the callback runs Construct without
 * Initialize.
 */
#include "windows/WallpaperConfirmWindow/WallpaperConfirmWindowInstaller.h"

#include "frame/Localization/LocalizationSystem.h"
#include "hud/GamepadIcon/GamepadIcon.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/di/SignalBus.h"
#include "windows/WallpaperConfirmWindow/WallpaperConfirmWindow.h"
#include "windows/WindowManager/SceneWindow.h"
#include "windows/WindowManager/WindowManager.h"

namespace Game::UI::Windows::WallpaperConfirmWindow {

void WallpaperConfirmWindowInstaller::InstallBindings(DI::Container& container) {
  // The callback captures these two references and not this, so the objects behind them must still
  // exist when it runs.
  Engine::Engine& engine = _context.Engine;
  Tween::TweenSystem& tweens = _tweens;
  BindSceneWindow<WallpaperConfirmWindow>(
      container, engine, _settings.WindowPrefab, "WallpaperConfirmWindowInstaller",
      "WallpaperConfirmWindowPrefab", [&engine, &tweens](DI::Resolver& r, WallpaperConfirmWindow& window) {
        // Matched to Collaborators by position; here the bus comes third, not first as for the
        // gallery.
        window.Construct({r.Resolve<WindowManager>(), r.Resolve<Localization::LocalizationSystem>(),
                          r.Resolve<DI::SignalBus>(), r.TryResolve<GamepadIcon>(), tweens, engine.Time(),
                          engine.Log()});
      });
}

}  // namespace Game::UI::Windows::WallpaperConfirmWindow
