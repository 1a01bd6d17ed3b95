/*
 * Binds the rate prompt as a single, non-lazy object. Its factory places the template, adds the
 * window component, resolves the collaborators and constructs the window before the container
 * receives its pointer.
 */
#include "windows/RateWindow/RateWindowInstaller.h"

#include "frame/Configuration/StorePage.h"
#include "frame/Localization/LocalizationSystem.h"
#include "kernel/Async/AsyncManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/LinkOpener.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "rules/RateManager/RateManager.h"
#include "services/Analytics/IGameAnalyticsGroup.h"
#include "windows/RateWindow/RateWindow.h"
#include "windows/WindowManager/WindowCommon.h"
#include "windows/WindowManager/WindowManager.h"

namespace Game::UI::Windows::RateWindow {

void RateWindowInstaller::InstallBindings(DI::Container& container) {
  // The factory captures these locals rather than the installer's `this`; both are references, so
  // the objects behind them must outlive its use.
  Engine::Engine& engine = _engine;
  Tween::TweenSystem& tweens = _tweens;
  container.Bind<RateWindow>()
      .FromMethodUnowned([&engine, &tweens, prefab = _prefab](DI::Resolver& r) {
        auto& window = WindowCommon::Place(r, engine, prefab, "Windows").Add<RateWindow>();
        auto& windows = r.Resolve<WindowManager>();
        // Values go into Collaborators by position. The one window manager fills both Windows and
        // GlobalWindows, and analytics is asked for with TryResolve because the window accepts a
        // null there. The window keeps addresses of what is passed, so those objects must outlive
        // it.
        window.Construct({windows, windows, r.Resolve<DI::SignalBus>(), r.Resolve<Managers::RateManager::RateManager>(),
                          r.Resolve<Localization::LocalizationSystem>(), r.TryResolve<Analytics::IGameAnalyticsGroup>(),
                          r.Resolve<Managers::AsyncManager::AsyncManager>(), r.Resolve<Engine::LinkOpener>(),
                          r.Resolve<Configuration::StorePage>(), tweens, engine.Time()});
        return &window;
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::UI::Windows::RateWindow
