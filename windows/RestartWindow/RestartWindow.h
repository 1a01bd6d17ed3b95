#pragma once
#include <memory>
#include <string>
#include <vector>

#include "kernel/WindowManager/IBoosterRowWindow.h"
#include "kernel/WindowManager/IWindow.h"
#include "platform/core/Component.h"
#include "platform/di/IInitializable.h"
#include "platform/di/Subscription.h"

namespace DI {
class SignalBus;
}
namespace Engine {
class ILog;
class ITime;
}  // namespace Engine
namespace Tween {
class TweenSystem;
}
namespace UI {
class Button;
class Text;
}  // namespace UI
namespace Game::Localization {
class LocalizationSystem;
}
namespace Game::Managers::GameManager {
class IGameManager;
class IGameSettingsProvider;
struct GameSettings;
}  // namespace Game::Managers::GameManager
namespace Game::Managers::SaveManager {
class ISaveManager;
}
namespace Game::Managers::InputManager::Signals {
struct InputKeyDownSignal;
}
namespace Game::UI {
class GamepadIcon;
}
namespace Game::UI::Windows {
class WindowCommon;
class WindowManager;
}  // namespace Game::UI::Windows

namespace Game::UI::Windows::RestartWindow {

// Asks the player to confirm replaying a level, named as chapter and number (or as the bonus level
// of a chapter). Replay makes it the profile's current level and loads it; exit only closes.
class RestartWindow : public Engine::Component,
                      public IWindow,
                      public IRestartBoosterRow,
                      public DI::IInitializable {
 public:
  static constexpr const char* LocalKitPreffix = "ui.window.restart.";

  struct Collaborators {
    WindowManager& Windows;
    Managers::GameManager::IGameManager& GameManager;
    Managers::GameManager::IGameSettingsProvider& GameSettings;
    Localization::LocalizationSystem& Localization;
    Managers::SaveManager::ISaveManager& SaveManager;
    // The bus of the window's own scope, where its opening is announced.
    DI::SignalBus& Bus;
    Tween::TweenSystem& Tweens;
    const Engine::ITime& Time;
    Engine::ILog& Log;
    GamepadIcon* Gamepad = nullptr;
  };

  RestartWindow();
  ~RestartWindow() override;
  // Its template's parts: "Panel/LevelText", "Panel/ReplayButton" with its "Label", "Panel/ExitButton".
  void Construct(const Collaborators& c);

  // One argument, an int: the level to offer, or -1 for the profile's current level.
  void Show(const std::vector<std::any>& args) override;
  void Hide() override;
  bool IsShowing() const override;
  void Initialize() override;
  virtual void Localize();

  // The row of booster slots the HUD puts under "Panel/Content/BoostersSlots".
  Engine::GameObject* GetBoostersSlots() const override;

  void OnReplayClick();
  void OnExitClick();
  void OnInputDown(const Managers::InputManager::Signals::InputKeyDownSignal& signal);

  static bool IsBonusLevel(int level, const Managers::GameManager::GameSettings& s);
  // The key and argument of the line naming `level` of chapter `chapter`.
  struct LevelLine {
    std::string Key;
    std::string Argument;
  };
  static LevelLine LineFor(int level, int chapter, const Managers::GameManager::GameSettings& s);

  int OfferedLevel() const { return _currentLevel; }
  ::UI::Text& LevelText() const { return *_levelText; }
  ::UI::Text& ReplayText() const { return *_replayText; }

 private:
  std::unique_ptr<WindowCommon> _common;
  WindowManager* _windowManager = nullptr;
  Managers::GameManager::IGameManager* _gameManager = nullptr;
  Managers::GameManager::IGameSettingsProvider* _gameSettings = nullptr;
  Localization::LocalizationSystem* _localizationSystem = nullptr;
  Managers::SaveManager::ISaveManager* _saveManager = nullptr;
  Engine::ILog* _log = nullptr;
  GamepadIcon* _gamepadIcon = nullptr;
  ::UI::Button* _replayButton = nullptr;
  ::UI::Button* _exitButton = nullptr;
  ::UI::Text* _replayText = nullptr;
  ::UI::Text* _levelText = nullptr;
  int _currentLevel = 0;
  std::vector<DI::Subscription> _subscriptions;
};

}  // namespace Game::UI::Windows::RestartWindow
