#pragma once
#include <optional>

#include "kernel/GameManager/GameSettings.h"
#include "platform/core/SceneDataFwd.h"
#include "platform/di/Installer.h"

namespace Context {
struct InstallContext;
}
namespace Engine {
class FieldReader;
template <typename T>
class FieldTable;
}  // namespace Engine
namespace Tween {
class TweenSystem;
}

namespace Game::UI::Windows {

// Declares the signals the windows share with the rest of the game, binds WindowManager, and makes
// the game's windows at start-up in a fixed order, each in a scope of its own that its installer
// fills from its template. The windows not built yet are stand-ins registered at their place. It
// sees the authored GameSettings as they are, not the ones adjusted by build type.
class WindowManagerInstaller final : public DI::Installer {
 public:
  // The window templates, authored as {"prefab": path}. Those of windows the game does not make
  // yet may be left out.
  struct Settings {
    Engine::Prefab LoadingLevelWindowPrefab, TutorialWindowPrefab, TutorialStrokePrefab, TutorialTimebarPrefab,
        PauseWindowPrefab, ErrorWindowPrefab, DialogueWindowPrefab, WinWindowPrefab, PreGameplayWindowPrefab,
        RateWindow, ExitWindowPrefab, CabinetConfirmWindowPrefab, ExitSimpleWindowPrefab, BriefingWindowPrefab,
        AchievWindowPrefab, AchievementPrefab, FailWindowPrefab, RestartWindowPrefab, GenericErrorWindowPrefab,
        GenericPopupWindowPrefab, DifficultySwitchWindow, SettingsWindowPrefab, ChangeProfilePrebab, ProfilePrefab,
        PromoGamesWindowPrefab, CreateProfilePrefab, LeaderBoardPrefab;
    static const Engine::FieldTable<Settings>& Fields();
  };

  WindowManagerInstaller(Settings settings, Context::InstallContext& context, Tween::TweenSystem& tweens)
      : _settings(std::move(settings)), _context(context), _tweens(tweens) {}
  static Settings ReadSettings(const Engine::FieldReader& fields);

  void InstallBindings(DI::Container& container) override;
  // The authored record this installer was given; none when GameManagerInstaller did not run first.
  const std::optional<Managers::GameManager::GameSettings>& AuthoredGameSettings() const {
    return _gameSettings;
  }

 private:
  Settings _settings;
  Context::InstallContext& _context;
  Tween::TweenSystem& _tweens;
  std::optional<Managers::GameManager::GameSettings> _gameSettings;
};

}  // namespace Game::UI::Windows
