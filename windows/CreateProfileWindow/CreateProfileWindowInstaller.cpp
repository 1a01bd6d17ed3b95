/*
 * Binds the window as a single instance that is made without waiting for a first request. The
 * factory places the prefab, adds the window component to it and hands it its collaborators.
 */
#include "windows/CreateProfileWindow/CreateProfileWindowInstaller.h"

#include "frame/Localization/LocalizationSystem.h"
#include "hud/GamepadIcon/GamepadIcon.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "services/SaveManager/ISaveManager.h"
#include "windows/CreateProfileWindow/CreateProfileWindow.h"
#include "windows/ProfileWindow/ProfileWindow.h"
#include "windows/WindowManager/WindowCommon.h"
#include "windows/WindowManager/WindowManager.h"

namespace Game::UI::Windows::CreateProfileWindow {

void CreateProfileWindowInstaller::InstallBindings(DI::Container& container) {
  // Local references for the lambda to capture, so that the factory does not hold on to the
  // installer itself.
  Engine::Engine& engine = _engine;
  Tween::TweenSystem& tweens = _tweens;
  container.Bind<CreateProfileWindow>()
      .FromMethodUnowned([&engine, &tweens, prefab = _prefab](DI::Resolver& r) {
        auto& window = WindowCommon::Place(r, engine, prefab, "Windows").Add<CreateProfileWindow>();
        // Filled by position, so the order must match the fields of Collaborators. The gamepad
        // icon alone is optional, hence TryResolve.
        window.Construct({r.Resolve<WindowManager>(), r.Resolve<Managers::SaveManager::ISaveManager>(),
                          r.Resolve<ProfileWindow::ProfileWindow>(), r.Resolve<Localization::LocalizationSystem>(),
                          r.Resolve<DI::SignalBus>(), engine.Log(), tweens, engine.Time(),
                          r.TryResolve<GamepadIcon>()});
        // The window is a component of the placed object, so the container gets only a pointer to
        // it.
        return &window;
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::UI::Windows::CreateProfileWindow
