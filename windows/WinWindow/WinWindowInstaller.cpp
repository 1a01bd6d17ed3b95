/*
 * Binds the victory screen into its container with a factory that places the template, adds the
 * window component and hands it its collaborators. The score and piece labels found inside the
 * template are injected in the same pass.
 */
#include "windows/WinWindow/WinWindowInstaller.h"

#include "frame/Localization/LocalizationSystem.h"
#include "hud/GamepadIcon/GamepadIcon.h"
#include "hud/UIStatusLabels/BonusUI.h"
#include "hud/UIStatusLabels/ScoreUI.h"
#include "kernel/GameManager/IGameManager.h"
#include "kernel/GameManager/IGameSettingsProvider.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "services/SaveManager/ISaveManager.h"
#include "windows/WinWindow/WinWindow.h"
#include "windows/WindowManager/WindowCommon.h"
#include "windows/WindowManager/WindowManager.h"

namespace Game::UI::Windows::WinWindow {

void WinWindowInstaller::InstallBindings(DI::Container& container) {
  Engine::Engine& engine = _engine;
  Tween::TweenSystem& tweens = _tweens;
  // The factory captures the engine, the tweens and its own copy of the prefab instead of the
  // installer itself, so running it needs nothing from the installer.
  container.Bind<WinWindow>()
      .FromMethodUnowned([&engine, &tweens, prefab = _prefab](DI::Resolver& r) {
        auto& root = WindowCommon::Place(r, engine, prefab, "Windows");
        auto& window = root.Add<WinWindow>();
        // The list fills Collaborators by position and must keep that struct's order. The gamepad
        // icon is the one optional entry: TryResolve may give null, which Show checks for.
        window.Construct({r.Resolve<WindowManager>(), r.Resolve<Managers::GameManager::IGameManager>(),
                          r.Resolve<Managers::GameManager::IGameSettingsProvider>(),
                          r.Resolve<Managers::SaveManager::ISaveManager>(),
                          r.Resolve<Localization::LocalizationSystem>(), r.Resolve<DI::SignalBus>(),
                          r.TryResolve<GamepadIcon>(), tweens, engine.Time()});
        // The profile's total score the screen shows beside the level's points.
        for (ScoreUI* score : root.GetAllInChildren<ScoreUI>(true)) score->Construct(r);
        // The pieces of the chapter found so far, beside the level's own piece.
        for (BonusUI* pieces : root.GetAllInChildren<BonusUI>(true)) pieces->Construct(r);
        return &window;
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::UI::Windows::WinWindow
