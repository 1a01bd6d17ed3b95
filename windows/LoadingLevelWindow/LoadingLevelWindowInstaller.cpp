/*
 * Binds the loading screen as a single instance, building it by placing the template, adding the
 * window component and passing its collaborators to Construct before anyone receives it.
 */
#include "windows/LoadingLevelWindow/LoadingLevelWindowInstaller.h"

#include "frame/Gamepad/IGamepadActivity.h"
#include "frame/Localization/LocalizationSystem.h"
#include "kernel/GameManager/IGameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "windows/LoadingLevelWindow/LoadingLevelWindow.h"
#include "windows/WindowManager/WindowCommon.h"
#include "windows/WindowManager/WindowManager.h"

namespace Game::UI::Windows::LoadingLevelWindow {

void LoadingLevelWindowInstaller::InstallBindings(DI::Container& container) {
  // The factory captures these references and its own copy of the prefab member rather than the
  // installer itself; the engine and the tween system must still exist when it runs.
  Engine::Engine& engine = _engine;
  Tween::TweenSystem& tweens = _tweens;
  container.Bind<LoadingLevelWindow>()
      .FromMethodUnowned([&engine, &tweens, prefab = _prefab](DI::Resolver& r) {
        auto& window = WindowCommon::Place(r, engine, prefab, "LevelLoad").Add<LoadingLevelWindow>();
        window.Construct({r.Resolve<WindowManager>(), r.Resolve<Localization::LocalizationSystem>(),
                          r.Resolve<DI::SignalBus>(), r.Resolve<Managers::GameManager::IGameManager>(),
                          r.TryResolve<Managers::GamepadInputManager::IGamepadActivity>(), tweens, engine.Time(),
                          engine.Log()});
        // The component belongs to the game object it was added to, hence the unowned binding.
        return &window;
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::UI::Windows::LoadingLevelWindow
