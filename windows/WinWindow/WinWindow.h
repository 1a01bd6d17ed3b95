#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kernel/WindowManager/IWinWindow.h"
#include "platform/core/Component.h"
#include "platform/di/IInitializable.h"
#include "platform/di/Subscription.h"
#include "platform/tween/TweenHandle.h"
#include "windows/WinWindow/ResultTexts.h"

namespace DI {
class SignalBus;
}
namespace Engine {
class GameObject;
class ITime;
}  // namespace Engine
namespace Tween {
class Sequence;
class TweenSystem;
}  // namespace Tween
namespace UI {
class Button;
class Image;
class Text;
}  // namespace UI
namespace Game::Localization {
class LocalizationSystem;
}
namespace Game::Managers::GameManager {
class IGameManager;
class IGameSettingsProvider;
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

namespace Game::UI::Windows::WinWindow {

class WinGoalSlot;

// The victory screen: the stars won one after another, the time and stock points with their sum,
// the time the level took, and the level's puzzle piece when the player holds it. Play goes on to
// the next level, the map or the comics; Replay offers the won level again; Leaderboard opens the
// won level's page. It counts as showing only once its slow fade-in is nearly done, which the
// victory effects wait for.
class WinWindow final : public Engine::Component, public IWinWindow, public DI::IInitializable {
 public:
  static constexpr float FadeInSeconds = 2.0f;
  static constexpr float FadeOutSeconds = 0.2f;
  static constexpr float CharacterDelaySeconds = 0.5f;
  static constexpr float CharacterFadeSeconds = 3.0f;

  struct Collaborators {
    WindowManager& Windows;
    Managers::GameManager::IGameManager& GameManager;
    Managers::GameManager::IGameSettingsProvider& GameSettings;
    Managers::SaveManager::ISaveManager& SaveManager;
    Localization::LocalizationSystem& Localization;
    DI::SignalBus& Bus;
    // None where the game runs without the glyphs.
    GamepadIcon* Gamepad;
    Tween::TweenSystem& Tweens;
    const Engine::ITime& Time;
  };

  WinWindow();
  ~WinWindow() override;
  // Its template's parts: "Panel/Stars/Star0".."Star2", "Panel/Puzzle" with its "Piece", the texts
  // "Panel/Score", "Panel/TimeLeft", "Panel/Resources", "Panel/CurrentTime" and their captions
  // "Panel/ScoreHeader", "Panel/TimeLeftHeader", "Panel/ResourcesHeader", "Panel/Passed", the buttons
  // "Panel/PlayButton", "Panel/ReplayButton", "Panel/LeaderBoardButton", and "Character".
  void Construct(const Collaborators& c);
  void Initialize() override;

  // One argument, a WinWindowParams; without it the window refuses to open.
  void Show(const std::vector<std::any>& args) override;
  void Hide() override;
  // Interactable and faded in past 0.9.
  bool IsShowing() const override;
  void AllowMovingForward(bool allow) override { _allowMovingForward = allow; }
  void Localize() {}

  void OnPlayClick();
  void OnReplayClick();
  void OnLeaderClick();
  void OnInputDown(const Managers::InputManager::Signals::InputKeyDownSignal& signal);

  // How many times it has opened this run.
  int ShowCount() const { return _showCount; }
  const std::optional<WinWindowParams>& Params() const { return _winWindowParams; }
  bool IsMovingForwardAllowed() const { return _allowMovingForward; }
  Engine::GameObject& Star(int index) const { return *_star[index]; }
  Engine::GameObject& Puzzle() const { return *_puzzle; }
  Engine::GameObject& PuzzleGroup() const { return *_puzzleGroup; }
  Engine::GameObject& Character() const;
  ::UI::Text& ScoreText() const { return *_texts.Score; }
  ::UI::Text& TimeLeftText() const { return *_texts.TimeLeft; }
  ::UI::Text& ResourcesText() const { return *_texts.Resources; }
  ::UI::Text& CurrentTimeText() const { return *_texts.CurrentTime; }
  ::UI::Text& PassedText() const { return *_texts.Passed; }
  const std::vector<WinGoalSlot*>& Goals() const { return _goals; }

 private:
  // The star objects the star count lights, in the order they light.
  static std::vector<int> StarsFor(EStar star);
  void Punch(Engine::GameObject& target, const Tween::Sequence& sequence);
  bool IsPuzzleHidden(int wonLevel) const;

  std::unique_ptr<WindowCommon> _common;
  WindowManager* _windowManager = nullptr;
  Managers::GameManager::IGameManager* _gameManager = nullptr;
  Managers::GameManager::IGameSettingsProvider* _gameSettings = nullptr;
  Managers::SaveManager::ISaveManager* _saveManager = nullptr;
  Localization::LocalizationSystem* _localizationSystem = nullptr;
  GamepadIcon* _gamepadIcon = nullptr;
  Tween::TweenSystem* _tweens = nullptr;
  std::array<Engine::GameObject*, 3> _star{};
  Engine::GameObject* _puzzle = nullptr;
  Engine::GameObject* _puzzleGroup = nullptr;
  ResultTextFields _texts;
  ::UI::Button *_playButton = nullptr, *_replayButton = nullptr, *_liderBoardButton = nullptr;
  ::UI::Image* _skeletonGraphic = nullptr;
  std::vector<WinGoalSlot*> _goals;
  std::optional<WinWindowParams> _winWindowParams;
  Tween::TweenHandle _characterCall;
  bool _allowMovingForward = false;
  int _showCount = 0;
  std::vector<DI::Subscription> _subscriptions;
};

}  // namespace Game::UI::Windows::WinWindow
