#include "windows/WindowManager/WindowManagerInstaller.h"

#include "frame/GameManager/GamePauseManager.h"
#include "frame/SceneManager/Signals/LoadingLevelStartedSignal.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "windows/BriefingWindow/BriefingWindow.h"
#include "windows/CreateProfileWindow/CreateProfileWindow.h"
#include "windows/LoadingLevelWindow/LoadingLevelWindow.h"
#include "windows/PreGameplayWindow/PreGameplayWindow.h"
#include "windows/WindowManager/Signals/InputWindowsSignal.h"
#include "windows/WindowManager/WindowManager.h"

namespace Game::UI::Windows {

using Managers::GameManager::GameManager;

void WindowManagerInstaller::InstallBindings(DI::Container& container) {
  if (auto* settings = container.TryResolveFor<WindowManagerInstaller, GameManager::GameSettings>())
    _gameSettings = *settings;
  auto& bus = container.Resolve<DI::SignalBus>();
  bus.DeclareSignal<Signals::InputWindowsSignal>();
  bus.DeclareSignal<Managers::SceneManager::Signals::LoadingLevelStartedSignal>();

  // The windows of the game states; the real dialogs will register from their scenes.
  container.BindInterfacesAndSelfTo<CreateProfileWindow::CreateProfileWindow, IWindow>().AsSingle();
  container.BindInterfacesAndSelfTo<LoadingLevelWindow::LoadingLevelWindow, IWindow>().AsSingle();
  container.BindInterfacesAndSelfTo<BriefingWindow::BriefingWindow, IWindow>().AsSingle();
  container.BindInterfacesAndSelfTo<PreGameplayWindow::PreGameplayWindow, IWindow>().AsSingle();
  container.Bind<WindowManager>()
      .FromMethod([](DI::Resolver& r) {
        return std::make_unique<WindowManager>(r.ResolveAll<IWindow>(),
                                               r.Resolve<Managers::GameManager::GamePauseManager>(),
                                               r.Resolve<GameManager>(), r.Resolve<DI::SignalBus>());
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::UI::Windows
