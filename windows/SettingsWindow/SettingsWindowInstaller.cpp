/*
 * Binds a single settings window whose creation lambda places the prefab, adds the component and
 * calls Construct before the window is handed out. It installs no signal bus itself, so the one it
 * resolves has to be bound elsewhere.
 */
#include "windows/SettingsWindow/SettingsWindowInstaller.h"

#include "frame/Audio/AudioSettings.h"
#include "frame/Cameras/ScreenSettings.h"
#include "frame/Gamepad/ControllSettings.h"
#include "frame/Localization/LocalizationSystem.h"
#include "hud/GamepadIcon/GamepadIcon.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "services/Analytics/IGameAnalyticsGroup.h"
#include "windows/SettingsWindow/SettingsWindow.h"
#include "windows/WindowManager/WindowCommon.h"
#include "windows/WindowManager/WindowManager.h"

namespace Game::UI::Windows::SettingsWindow {

void SettingsWindowInstaller::InstallBindings(DI::Container& container) {
  Engine::Engine& engine = _engine;
  Tween::TweenSystem& tweens = _tweens;
  container.Bind<SettingsWindow>()
      .FromMethodUnowned([&engine, &tweens, prefab = _prefab](DI::Resolver& r) {
        auto& window = WindowCommon::Place(r, engine, prefab, "Windows").Add<SettingsWindow>();
        // The list follows the field order of Collaborators. Analytics and the gamepad icon are
        // asked for with TryResolve and stored as pointers, so the window has to allow for null;
        // the other services are taken as references and must be bound.
        window.Construct({r.Resolve<WindowManager>(), r.Resolve<Localization::LocalizationSystem>(),
                          r.Resolve<DI::SignalBus>(), r.Resolve<Managers::AudioManager::AudioSettings>(),
                          r.TryResolve<Analytics::IGameAnalyticsGroup>(), r.Resolve<UserSettings::ScreenSettings>(),
                          r.Resolve<UserSettings::ControllSettings>(), tweens, engine.Time(),
                          r.TryResolve<GamepadIcon>()});
        return &window;
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::UI::Windows::SettingsWindow
