/*
 * Builds the two exit windows, each in a scope with its own signal bus. A shared template function
 * installs the bus and binds the window, which is placed under "Windows" and constructed from the
 * scope's services. The plain window's installer then declares the opening signal and binds an
 * animation that listens on the same bus; the simple variant stops after the shared part.
 */
#include "windows/ExitWindow/ExitWindowInstaller.h"

#include "frame/Localization/LocalizationSystem.h"
#include "hud/GamepadIcon/GamepadIcon.h"
#include "kernel/Async/AsyncManager.h"
#include "kernel/GameManager/IGameManager.h"
#include "kernel/GameManager/IGameSettingsProvider.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/di/SignalBusInstaller.h"
#include "services/SaveManager/ISaveManager.h"
#include "windows/ExitWindow/ExitWindow.h"
#include "windows/WindowManager/OpenAnimationComponent.h"
#include "windows/WindowManager/Signals/OpenWindowSignal.h"
#include "windows/WindowManager/WindowCommon.h"
#include "windows/WindowManager/WindowManager.h"

namespace Game::UI::Windows::ExitWindow {

namespace {

// The lambda keeps references to the engine and the tweens, which must outlive the binding, but
// its own copy of the prefab.
template <typename TWindow>
void BindExitWindow(DI::Container& container, Engine::Engine& engine, Tween::TweenSystem& tweens,
                    const Engine::Prefab& prefab) {
  // Goes first: the window resolves this bus, and the plain installer resolves it again right
  // after this function returns.
  DI::SignalBusInstaller::Install(container);
  container.Bind<TWindow>()
      .FromMethodUnowned([&engine, &tweens, prefab](DI::Resolver& r) {
        auto& window = WindowCommon::Place(r, engine, prefab, "Windows").template Add<TWindow>();
        // The values are matched to Collaborators by position, so a field added or moved there
        // must be added or moved here. GamepadIcon is optional and arrives as null when the scope
        // has none.
        window.Construct({r.Resolve<WindowManager>(), r.Resolve<Managers::GameManager::IGameManager>(),
                          r.Resolve<Managers::GameManager::IGameSettingsProvider>(),
                          r.Resolve<Localization::LocalizationSystem>(), r.Resolve<DI::SignalBus>(),
                          r.Resolve<Managers::SaveManager::ISaveManager>(),
                          r.Resolve<Managers::AsyncManager::AsyncManager>(), engine, tweens,
                          r.TryResolve<GamepadIcon>()});
        return &window;
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace

void ExitWindowInstaller::InstallBindings(DI::Container& container) {
  BindExitWindow<ExitWindow>(container, _engine, _tweens, _prefab);
  // Without this declaration, the FireIfDeclared call in the window's Show would announce nothing.
  container.Resolve<DI::SignalBus>().DeclareSignal<Signals::OpenWindowSignal>();
  // Resolving ExitWindow inside the method makes the window exist before the animation is built on
  // its object, whichever binding is resolved first.
  container.Bind<OpenAnimationComponent>()
      .FromMethodUnowned([](DI::Resolver& r) {
        return &OpenAnimationComponent::ConstructIn(r.Resolve<ExitWindow>().GetGameObject(), r.Resolve<DI::SignalBus>());
      })
      .AsSingle()
      .NonLazy();
}

void ExitSimpleWindowInstaller::InstallBindings(DI::Container& container) {
  BindExitWindow<ExitSimpleWindow>(container, _engine, _tweens, _prefab);
}

}  // namespace Game::UI::Windows::ExitWindow
