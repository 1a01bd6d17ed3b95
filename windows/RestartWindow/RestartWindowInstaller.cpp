/*
 * Builds the scope in which the replay confirmation lives: a signal bus first, then a single
 * window whose creation lambda places the prefab, adds the component and hands it its
 * collaborators. The lambda gets its resolver as an argument and captures just the engine, the
 * tween system and a copy of the prefab handle.
 */
#include "windows/RestartWindow/RestartWindowInstaller.h"

#include "frame/Localization/LocalizationSystem.h"
#include "hud/GamepadIcon/GamepadIcon.h"
#include "kernel/GameManager/IGameManager.h"
#include "kernel/GameManager/IGameSettingsProvider.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/di/SignalBusInstaller.h"
#include "services/SaveManager/ISaveManager.h"
#include "windows/RestartWindow/RestartWindow.h"
#include "windows/WindowManager/Signals/OpenWindowSignal.h"
#include "windows/WindowManager/WindowCommon.h"
#include "windows/WindowManager/WindowManager.h"

namespace Game::UI::Windows::RestartWindow {

void RestartWindowInstaller::InstallBindings(DI::Container& container) {
  DI::SignalBusInstaller::Install(container);
  // Comes after the install so that the bus resolved here is this scope's own, and the signal is
  // declared before the window is given that bus.
  container.Resolve<DI::SignalBus>().DeclareSignal<Signals::OpenWindowSignal>();
  // Captured through these references, the engine and the tween system are reached without the
  // lambda holding the installer itself.
  Engine::Engine& engine = _engine;
  Tween::TweenSystem& tweens = _tweens;
  container.Bind<RestartWindow>()
      .FromMethodUnowned([&engine, &tweens, prefab = _prefab](DI::Resolver& r) {
        auto& window = WindowCommon::Place(r, engine, prefab, "Windows").Add<RestartWindow>();
        window.Construct({r.Resolve<WindowManager>(), r.Resolve<Managers::GameManager::IGameManager>(),
                          r.Resolve<Managers::GameManager::IGameSettingsProvider>(),
                          r.Resolve<Localization::LocalizationSystem>(), r.Resolve<Managers::SaveManager::ISaveManager>(),
                          r.Resolve<DI::SignalBus>(), tweens, engine.Time(), engine.Log(),
                          r.TryResolve<GamepadIcon>()});
        return &window;
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::UI::Windows::RestartWindow
