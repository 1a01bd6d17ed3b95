/*
 * Binds the leaderboard window as a single instance whose factory places the template, adds the
 * component and passes in everything the window reads. Saves, level settings, completed levels and
 * game settings are required, so a container without them cannot build the window. The gamepad
 * icon is optional, and the window works without it.
 */
#include "windows/LeaderBoardWindow/LeaderBoardInstaller.h"

#include "frame/Localization/LocalizationSystem.h"
#include "hud/GamepadIcon/GamepadIcon.h"
#include "kernel/Configuration/GameVersion.h"
#include "kernel/GameManager/IGameSettingsProvider.h"
#include "kernel/LevelSettingsManager/ILevelSettingsProvider.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "rules/LevelCompletedManager/LevelCompletedManager.h"
#include "services/SaveManager/ISaveManager.h"
#include "windows/LeaderBoardWindow/LeaderBoardWindow.h"
#include "windows/WindowManager/WindowCommon.h"
#include "windows/WindowManager/WindowManager.h"

namespace Game::UI::Windows::LeaderBoardWindow {

void LeaderBoardInstaller::InstallBindings(DI::Container& container) {
  // The factory holds the engine and the tweens by reference and its own copy of the prefab, so it
  // does not use the installer when it runs.
  Engine::Engine& engine = _engine;
  Tween::TweenSystem& tweens = _tweens;
  container.Bind<LeaderBoardWindow>()
      .FromMethodUnowned([&engine, &tweens, prefab = _prefab](DI::Resolver& r) {
        // The component goes onto the placed template before Construct, which finds the buttons,
        // headers and table rows by their paths below that object.
        auto& window = WindowCommon::Place(r, engine, prefab, "Windows").Add<LeaderBoardWindow>();
        window.Construct({r.Resolve<WindowManager>(), r.Resolve<Managers::SaveManager::ISaveManager>(),
                          r.Resolve<Localization::LocalizationSystem>(),
                          r.Resolve<Managers::GameManager::IGameSettingsProvider>(),
                          r.Resolve<Managers::LevelSettingsManager::ILevelSettingsProvider>(),
                          r.Resolve<Managers::LevelCompletedManager::LevelCompletedManager>(),
                          r.Resolve<DI::SignalBus>(), r.TryResolve<GamepadIcon>(),
                          r.Resolve<Configuration::GameVersion>(), tweens, engine.Time()});
        // Only the address is handed over; the component itself was added to the game object.
        return &window;
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::UI::Windows::LeaderBoardWindow
