#include "windows/WindowManager/WindowManagerInstaller.h"

#include "frame/GameManager/GamePauseManager.h"
#include "frame/SceneManager/Signals/LoadingLevelStartedSignal.h"
#include "kernel/GameManager/IGameManager.h"
#include "kernel/GameManager/IGameSettingsProvider.h"
#include "kernel/WindowManager/Signals/InputWindowsSignal.h"
#include "kernel/WindowManager/Signals/TimeBarRegisterSignal.h"
#include "platform/di/Container.h"
#include "platform/di/Make.h"
#include "platform/di/SignalBus.h"
#include "rules/GoalManager/Signals/AllGoalsCompletedSignal.h"
#include "rules/GoalManager/Signals/AllGoalsSkipSignal.h"
#include "rules/GoalManager/Signals/GoalBehindMapSignal.h"
#include "rules/GoalManager/Signals/GoalCreatedSignal.h"
#include "rules/LevelSettingsManager/Signals/LevelSettingsInitializedSignal.h"
#include "rules/LevelSettingsManager/Signals/LevelSettingsUpdatedSignal.h"
#include "services/SaveManager/ISaveManager.h"
#include "windows/BriefingWindow/BriefingWindow.h"
#include "windows/CreateProfileWindow/CreateProfileWindow.h"
#include "windows/FailWindow/FailWindow.h"
#include "windows/GenericErrorWindow/GenericErrorWindow.h"
#include "windows/LoadingLevelWindow/LoadingLevelWindow.h"
#include "windows/NetworkErrorWindow/NetworkErrorWindow.h"
#include "windows/PauseWindow/PauseWindow.h"
#include "windows/PreGameplayWindow/PreGameplayWindow.h"
#include "windows/RateWindow/RateWindow.h"
#include "windows/WinWindow/WinWindow.h"
#include "windows/WindowManager/ErrorWindowOpener.h"
#include "windows/WindowManager/WindowManager.h"

namespace Game::UI::Windows {

using Managers::GameManager::IGameManager;

void WindowManagerInstaller::InstallBindings(DI::Container& container) {
  if (auto* settings = container.TryResolveFor<WindowManagerInstaller, Managers::GameManager::GameSettings>())
    _gameSettings = *settings;
  auto& bus = container.Resolve<DI::SignalBus>();
  // The level's news that the windows, the map and the HUD hear across scenes.
  bus.DeclareSignal<Managers::GoalManager::Signals::GoalCreatedSignal>();
  bus.DeclareSignal<Managers::GoalManager::Signals::GoalBehindMapSignal>();
  bus.DeclareSignal<Managers::GoalManager::Signals::AllGoalsCompletedSignal>();
  bus.DeclareSignal<Managers::GoalManager::Signals::AllGoalsSkipSignal>();
  bus.DeclareSignal<Managers::LevelSettingsManager::Signals::LevelSettingsInitializedSignal>();
  bus.DeclareSignal<Managers::LevelSettingsManager::Signals::LevelSettingsUpdatedSignal>();
  bus.DeclareSignal<Signals::InputWindowsSignal>();
  bus.DeclareSignal<Signals::TimeBarRegisterSignal>();
  bus.DeclareSignal<Managers::SceneManager::Signals::LoadingLevelStartedSignal>();

  // The windows of the game states; the real dialogs will register from their scenes.
  container.BindInterfacesAndSelfTo<CreateProfileWindow::CreateProfileWindow, IWindow>().AsSingle();
  container.BindInterfacesAndSelfTo<LoadingLevelWindow::LoadingLevelWindow, IWindow>().AsSingle();
  container.BindInterfacesAndSelfTo<BriefingWindow::BriefingWindow, IWindow>().AsSingle();
  container.BindInterfacesAndSelfTo<PreGameplayWindow::PreGameplayWindow, IWindow>().AsSingle();
  // The level's pause menu and its ends.
  container.BindInterfacesAndSelfTo<PauseWindow::PauseWindow, IWindow>()
      .FromMethod(DI::Make<PauseWindow::PauseWindow, DI::SignalBus>())
      .AsSingle();
  container.BindInterfacesAndSelfTo<WinWindow::WinWindow, IWindow>()
      .FromMethod([](DI::Resolver& r) {
        return std::make_unique<WinWindow::WinWindow>(
            r.Resolve<IGameManager>(), r.Resolve<Managers::GameManager::IGameSettingsProvider>(),
            r.Resolve<Managers::SaveManager::ISaveManager>(), DI::Lazy<IWindowManager>(r));
      })
      .AsSingle();
  container.BindInterfacesAndSelfTo<FailWindow::FailWindow, IWindow>()
      .FromMethod(DI::Make<FailWindow::FailWindow, IGameManager>())
      .AsSingle();
  container.BindInterfacesAndSelfTo<RateWindow::RateWindow, IWindow>().AsSingle();
  // The error dialogs of the outside services (network, free space).
  container.BindInterfacesAndSelfTo<GenericErrorWindow::GenericErrorWindow, IWindow>().AsSingle();
  container.BindInterfacesAndSelfTo<NetworkErrorWindow::NetworkErrorWindow, IWindow>().AsSingle();
  container.BindInterfacesAndSelfTo<WindowManager, IWindowManager, IOpenedWindows>()
      .FromMethod([](DI::Resolver& r) {
        return std::make_unique<WindowManager>(r.ResolveAll<IWindow>(),
                                               r.Resolve<Managers::GameManager::GamePauseManager>(),
                                               r.Resolve<IGameManager>(), r.Resolve<DI::SignalBus>());
      })
      .AsSingle()
      .NonLazy();
  container.Bind<Managers::Interfaces::IErrorWindowOpener>()
      .FromMethod(DI::Make<ErrorWindowOpener, WindowManager>())
      .AsSingle();
}

}  // namespace Game::UI::Windows
