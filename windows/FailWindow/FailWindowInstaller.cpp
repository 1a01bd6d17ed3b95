/*
 * Wires a container so that resolving the window places its template, adds the component and hands
 * it its collaborators in one step. The signal bus is installed and its opening signal declared
 * first, because both factories resolve that bus. The opening animation is then built on the
 * window's own game object, so it depends on the window and not the other way round.
 */
#include "windows/FailWindow/FailWindowInstaller.h"

#include "frame/Localization/LocalizationSystem.h"
#include "hud/GamepadIcon/GamepadIcon.h"
#include "kernel/GameManager/IGameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/di/SignalBusInstaller.h"
#include "windows/FailWindow/FailWindow.h"
#include "windows/WindowManager/OpenAnimationComponent.h"
#include "windows/WindowManager/Signals/OpenWindowSignal.h"
#include "windows/WindowManager/WindowCommon.h"
#include "windows/WindowManager/WindowManager.h"

namespace Game::UI::Windows::FailWindow {

void FailWindowInstaller::InstallBindings(DI::Container& container) {
  DI::SignalBusInstaller::Install(container);
  container.Resolve<DI::SignalBus>().DeclareSignal<Signals::OpenWindowSignal>();
  // The local references let the factory capture the engine and the tweens without reaching
  // through the installer when it runs.
  Engine::Engine& engine = _engine;
  Tween::TweenSystem& tweens = _tweens;
  container.Bind<FailWindow>()
      .FromMethodUnowned([&engine, &tweens, prefab = _prefab](DI::Resolver& r) {
        auto& window = WindowCommon::Place(r, engine, prefab, "Windows").Add<FailWindow>();
        window.Construct({r.Resolve<WindowManager>(), r.Resolve<Managers::GameManager::IGameManager>(),
                          r.Resolve<Localization::LocalizationSystem>(), r.Resolve<DI::SignalBus>(),
                          r.TryResolve<GamepadIcon>(), tweens, engine.Time()});
        return &window;
      })
      .AsSingle()
      .NonLazy();
  // Resolving the window inside this factory makes sure it has been placed before the animation
  // looks for its object.
  container.Bind<OpenAnimationComponent>()
      .FromMethodUnowned([](DI::Resolver& r) {
        return &OpenAnimationComponent::ConstructIn(r.Resolve<FailWindow>().GetGameObject(), r.Resolve<DI::SignalBus>());
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::UI::Windows::FailWindow
