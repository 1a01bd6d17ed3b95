/*
 * Binds the promotion window as a single, non-lazy object whose factory places the template, adds
 * the window component to it and hands it its collaborators before returning it.
 */
#include "windows/PromoGamesWindow/PromoGamesWindowInstaller.h"

#include "frame/Localization/LocalizationSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/LinkOpener.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "services/PromoServiceManager/PromoServiceManager.h"
#include "windows/PromoGamesWindow/PromoGamesWindow.h"
#include "windows/WindowManager/WindowCommon.h"
#include "windows/WindowManager/WindowManager.h"

namespace Game::UI::Windows::PromoGamesWindow {

void PromoGamesWindowInstaller::InstallBindings(DI::Container& container) {
  // Locals are captured so that the factory does not hold the installer's `this`; the engine and
  // the tween system are held by reference and must still exist when it runs.
  Engine::Engine& engine = _engine;
  Tween::TweenSystem& tweens = _tweens;
  container.Bind<PromoGamesWindow>()
      .FromMethodUnowned([&engine, &tweens, prefab = _prefab](DI::Resolver& r) {
        auto& window = WindowCommon::Place(r, engine, prefab, "Windows").Add<PromoGamesWindow>();
        // The braced values fill Collaborators by position, so their order must follow that
        // struct's members.
        window.Construct({r.Resolve<DI::SignalBus>(), r.Resolve<Managers::PromoServiceManager::PromoServiceManager>(),
                          r.Resolve<WindowManager>(), r.Resolve<Localization::LocalizationSystem>(),
                          r.Resolve<Engine::LinkOpener>(), tweens, engine.Time()});
        return &window;
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::UI::Windows::PromoGamesWindow
