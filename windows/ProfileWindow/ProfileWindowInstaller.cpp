/*
 * Wires the profile window, its row factory and the row template into one scope. Resolving the
 * window pulls in the factory, which in turn pulls in the template; rows come later, when the
 * window asks the factory for them.
 */
#include "windows/ProfileWindow/ProfileWindowInstaller.h"

#include "frame/Localization/LocalizationSystem.h"
#include "hud/GamepadIcon/GamepadIcon.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "services/SaveManager/ISaveManager.h"
#include "windows/ProfileWindow/Profile.h"
#include "windows/ProfileWindow/ProfileWindow.h"
#include "windows/WindowManager/WindowCommon.h"
#include "windows/WindowManager/WindowManager.h"

namespace Game::UI::Windows::ProfileWindow {

void ProfileWindowInstaller::InstallBindings(DI::Container& container) {
  Engine::Engine& engine = _engine;
  Tween::TweenSystem& tweens = _tweens;
  // Bound under an id, so that the factory asks for the row template by name and not for just any
  // Prefab.
  container.Bind<Engine::Prefab>().FromValue(_rowPrefab).WithId(RowTemplateId);
  container.Bind<Profile::Factory>()
      .FromMethod([&engine](DI::Resolver& r) {
        // The factory keeps this scope as the parent of each row's scope, which is how a row can
        // resolve ProfileWindow.
        return std::make_unique<Profile::Factory>(r.Scope(), engine, r.Resolve<Engine::Prefab>(RowTemplateId));
      })
      .AsSingle();
  container.Bind<ProfileWindow>()
      .FromMethodUnowned([&engine, &tweens, prefab = _prefab](DI::Resolver& r) {
        auto& window = WindowCommon::Place(r, engine, prefab, "Windows").Add<ProfileWindow>();
        // The component is added to its object first, since Construct searches that object for its
        // parts. The gamepad icon is optional and may be null.
        window.Construct({r.Resolve<WindowManager>(), r.Resolve<Managers::SaveManager::ISaveManager>(),
                          r.Resolve<DI::SignalBus>(), r.Resolve<Localization::LocalizationSystem>(), tweens,
                          engine.Time(), r.TryResolve<GamepadIcon>()},
                         r.Resolve<Profile::Factory>());
        return &window;
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::UI::Windows::ProfileWindow
