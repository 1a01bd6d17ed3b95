/*
 * Binds the difficulty window as a single component that is created without waiting for a request:
 * the factory places the template, adds the component and constructs it before handing it over.
 */
#include "windows/DifficultySwitchWindow/DifficultySwitchWindowInstaller.h"

#include "frame/Localization/LocalizationSystem.h"
#include "hud/GamepadIcon/GamepadIcon.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "services/SaveManager/ISaveManager.h"
#include "windows/DifficultySwitchWindow/DifficultySwitchWindow.h"
#include "windows/WindowManager/WindowCommon.h"
#include "windows/WindowManager/WindowManager.h"

namespace Game::UI::Windows::DifficultySwitchWindow {

void DifficultySwitchWindowInstaller::InstallBindings(DI::Container& container) {
  Engine::Engine& engine = _engine;
  Tween::TweenSystem& tweens = _tweens;
  container.Bind<DifficultySwitchWindow>()
      .FromMethodUnowned([&engine, &tweens, prefab = _prefab](DI::Resolver& r) {
        // Add puts the component on the placed object, so the container is given a pointer it does
        // not own.
        auto& window = WindowCommon::Place(r, engine, prefab, "Windows").Add<DifficultySwitchWindow>();
        // Values follow the field order of Collaborators. The gamepad icon may be null, and Show
        // then leaves the button icons alone.
        window.Construct({r.Resolve<WindowManager>(), r.Resolve<Managers::SaveManager::ISaveManager>(),
                          r.Resolve<DI::SignalBus>(), r.Resolve<Localization::LocalizationSystem>(), tweens,
                          engine.Time(), r.TryResolve<GamepadIcon>()});
        return &window;
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::UI::Windows::DifficultySwitchWindow
