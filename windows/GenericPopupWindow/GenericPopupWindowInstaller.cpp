/*
 * Binds the popup window as a single instance that is placed under "Windows", given its
 * collaborators and registered by address, all inside one factory.
 */
#include "windows/GenericPopupWindow/GenericPopupWindowInstaller.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "services/Analytics/IGameAnalyticsGroup.h"
#include "windows/GenericPopupWindow/GenericPopupWindow.h"
#include "windows/WindowManager/WindowCommon.h"
#include "windows/WindowManager/WindowManager.h"

namespace Game::UI::Windows::GenericPopupWindow {

void GenericPopupWindowInstaller::InstallBindings(DI::Container& container) {
  Engine::Engine& engine = _engine;
  Tween::TweenSystem& tweens = _tweens;
  container.Bind<GenericPopupWindow>()
      .FromMethodUnowned([&engine, &tweens, prefab = _prefab](DI::Resolver& r) {
        auto& window = WindowCommon::Place(r, engine, prefab, "Windows").Add<GenericPopupWindow>();
        // Analytics is the one optional collaborator: it is looked up with TryResolve and passed
        // as a pointer, while the window manager and the bus are resolved as required references.
        window.Construct({r.Resolve<WindowManager>(), r.Resolve<DI::SignalBus>(),
                          r.TryResolve<Analytics::IGameAnalyticsGroup>(), tweens, engine.Time()});
        return &window;
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::UI::Windows::GenericPopupWindow
