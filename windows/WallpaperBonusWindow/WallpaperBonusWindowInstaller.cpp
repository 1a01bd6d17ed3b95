/*
 * Prepares a scope for the wallpaper gallery: it declares the choice signal on the bus, then binds
 * the window with a callback that gathers its collaborators. The signal comes first because the
 * window subscribes to it while it is constructed.
 */
#include "windows/WallpaperBonusWindow/WallpaperBonusWindowInstaller.h"

#include "frame/Localization/LocalizationSystem.h"
#include "hud/GamepadIcon/GamepadIcon.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/di/SignalBus.h"
#include "windows/WallpaperBonusWindow/ChangeCurrentWallpaperSignal.h"
#include "windows/WallpaperBonusWindow/WallpaperBonusWindow.h"
#include "windows/WindowManager/SceneWindow.h"
#include "windows/WindowManager/WindowManager.h"

namespace Game::UI::Windows::WallpaperBonusWindow {

void WallpaperBonusWindowInstaller::InstallBindings(DI::Container& container) {
  auto& bus = container.Resolve<DI::SignalBus>();
  // The test keeps the signal from being declared twice on the same bus.
  if (!bus.IsDeclared<Signals::ChangeCurrentWallpaperSignal>()) bus.DeclareSignal<Signals::ChangeCurrentWallpaperSignal>();
  Engine::Engine& engine = _context.Engine;
  Tween::TweenSystem& tweens = _tweens;
  BindSceneWindow<WallpaperBonusWindow>(
      container, engine, _settings.WindowPrefab, "WallpaperBonusWindowInstaller", "WallpapersWindowPrefab",
      [&engine, &tweens](DI::Resolver& r, WallpaperBonusWindow& window) {
        // Values are matched to Collaborators by position, so the order must follow that struct.
        // GamepadIcon alone is tried, not required, and may be null.
        window.Construct({r.Resolve<DI::SignalBus>(), r.Resolve<WindowManager>(),
                          r.Resolve<Localization::LocalizationSystem>(), r.TryResolve<GamepadIcon>(), tweens,
                          engine.Time(), engine.Log()});
      });
}

}  // namespace Game::UI::Windows::WallpaperBonusWindow
