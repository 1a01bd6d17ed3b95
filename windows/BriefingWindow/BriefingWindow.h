#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kernel/LevelSettingsManager/ELevelType.h"
#include "kernel/WindowManager/IBoosterRowWindow.h"
#include "kernel/WindowManager/IWindow.h"
#include "platform/core/Object.h"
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
namespace Game::Analytics {
class IGameAnalyticsGroup;
}
namespace Game::Localization {
class LocalizationSystem;
}
namespace Game::Managers::GameManager {
class IGameManager;
class IGameSettingsProvider;
struct GameSettings;
}  // namespace Game::Managers::GameManager
namespace Game::Managers::GamepadInputManager {
enum class PlayerActionTypes : int32_t;
}
namespace Game::Managers::GoalManager {
class IGoal;
}
namespace Game::Managers::InputManager::Signals {
struct InputKeyDownSignal;
}
namespace Game::Managers::SaveManager {
class ISaveManager;
}
namespace Game::UI {
class GamepadIcon;
class UIBooster;
}  // namespace Game::UI
namespace Game::UI::Windows {
class WindowCommon;
class WindowManager;
}  // namespace Game::UI::Windows

namespace Game::UI::Windows::BriefingWindow {

class BrifingGoals;

// The window before a level: its number (or the bonus caption), one slot per goal, Play (on to the
// tap-to-start prompt) and Cancel (back to the map).
class BriefingWindow final : public Engine::Component,
                             public IWindow,
                             public IBriefingBoosterRow,
                             public DI::IInitializable {
 public:
  struct Collaborators {
    WindowManager& Windows;
    Managers::GameManager::IGameManager& GameManager;
    const Managers::GameManager::IGameSettingsProvider& GameSettings;
    Managers::SaveManager::ISaveManager& SaveManager;
    DI::SignalBus& Bus;
    BrifingGoals& Goals;
    Localization::LocalizationSystem& Localization;
    Analytics::IGameAnalyticsGroup* Analytics = nullptr;
    Tween::TweenSystem& Tweens;
    const Engine::ITime& Time;
    Engine::ILog& Log;
    // The pad's glyph beside Play; none in a scope without glyphs.
    GamepadIcon* Gamepad = nullptr;
  };
  // The caption's key suffix ("level" or "bonus") and its argument.
  struct LevelCaption {
    std::string Suffix;
    std::string Argument;
    friend bool operator==(const LevelCaption&, const LevelCaption&) = default;
  };

  BriefingWindow();
  ~BriefingWindow() override;

  // Its template's parts: "Panel/GoalsText" and "Panel/LevelNumText" (texts), "Panel/PlayButton"
  // and "Panel/CancelButton" (buttons). A template without one of them fails here.
  void Construct(const Collaborators& collaborators);
  // Hidden from its making on.
  void Initialize() override;

  void Show(const std::vector<std::any>& args) override;
  void Hide() override;
  bool IsShowing() const override;
  // The row of booster slots under "Content/BoostersSlots", found when the window is initialised.
  Engine::GameObject* GetBoostersSlots() const override;
  UIBooster* Boosters() const;
  void OnPlayClick();
  void OnCancelClick();
  void Localize();

  // The caption of the level shown as `level` (1-based) in chapter `chapter` (0-based), with the
  // stored current level `current` (none without a profile).
  static LevelCaption CaptionFor(std::optional<int> current, int chapter, int level,
                                 const Managers::GameManager::GameSettings& settings);

  const std::vector<Managers::GoalManager::IGoal*>& Goals() const { return _goals; }
  int Level() const { return _level; }
  ::UI::Button& PlayButton() const { return *_playButton; }
  ::UI::Button& CancelButton() const { return *_cancelButton; }
  ::UI::Text& LevelNumText() const { return *_levelNumText; }
  ::UI::Text& GoalsText() const { return *_goalsText; }
  BrifingGoals& GoalList() const { return *_brifingGoals; }

 private:
  void OnInputDown(const Managers::InputManager::Signals::InputKeyDownSignal& signal);

  static constexpr const char* LocalKitPreffyx = "ui.window.briefing.";

  std::unique_ptr<WindowCommon> _common;
  WindowManager* _windowManager = nullptr;
  Managers::GameManager::IGameManager* _gameManager = nullptr;
  const Managers::GameManager::IGameSettingsProvider* _gameSettings = nullptr;
  Managers::SaveManager::ISaveManager* _saveManager = nullptr;
  BrifingGoals* _brifingGoals = nullptr;
  Localization::LocalizationSystem* _localizationSystem = nullptr;
  Analytics::IGameAnalyticsGroup* _gameAnalyticsGroup = nullptr;
  Engine::ILog* _log = nullptr;
  ::UI::Button* _playButton = nullptr;
  ::UI::Button* _cancelButton = nullptr;
  ::UI::Text* _goalsText = nullptr;
  ::UI::Text* _levelNumText = nullptr;
  std::vector<Managers::GoalManager::IGoal*> _goals;
  Managers::LevelSettingsManager::ELevelType _levelType = Managers::LevelSettingsManager::ELevelType::Current;
  int _level = 1;
  std::vector<DI::Subscription> _subscriptions;
  mutable Engine::Handle<Engine::Component> _uiBooster;
  GamepadIcon* _gamepadIcon = nullptr;
};

}  // namespace Game::UI::Windows::BriefingWindow
