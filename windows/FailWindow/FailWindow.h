#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "kernel/WindowManager/IFailWindow.h"
#include "platform/core/Component.h"
#include "platform/di/IInitializable.h"
#include "platform/di/Subscription.h"
#include "windows/WinWindow/ResultTexts.h"

namespace DI {
class SignalBus;
}
namespace Engine {
class GameObject;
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

namespace Game::UI::Windows::FailWindow {

// The screen of a level lost on time: the points reached, no time left, the time played and the
// level's puzzle piece when the player holds it. Replay asks to play the level again, Map leaves
// for the chapter map, Leaderboard opens the general rating.
class FailWindow final : public Engine::Component, public IFailWindow, public DI::IInitializable {
 public:
  static constexpr float FadeSeconds = 0.2f;

  struct Collaborators {
    WindowManager& Windows;
    Managers::GameManager::IGameManager& GameManager;
    Localization::LocalizationSystem& Localization;
    // The bus of the window's own scope, where its opening is announced to its character.
    DI::SignalBus& Bus;
    GamepadIcon* Gamepad;
    Tween::TweenSystem& Tweens;
    const Engine::ITime& Time;
  };

  FailWindow();
  ~FailWindow() override;
  // Its template's parts: the texts "Panel/Score", "Panel/TimeLeft", "Panel/Resources",
  // "Panel/CurrentTime" and the captions "Panel/ScoreHeader", "Panel/TimeLeftHeader",
  // "Panel/ResourcesHeader", "Panel/Passed"; "Panel/Puzzle"; the buttons "Panel/ReplayButton",
  // "Panel/MapButton" and "Panel/LeaderBoardButton".
  void Construct(const Collaborators& c);
  void Initialize() override;

  // One argument, a FailWindowParams; without it the window refuses to open.
  void Show(const std::vector<std::any>& args) override;
  // Fades out, and tells the input at once that no window is open.
  void Hide() override;
  bool IsShowing() const override;
  void Localize();

  void OnReplayClick();
  void OnMapClick();
  void OnLeaderBoardClick();
  void OnInputDown(const Managers::InputManager::Signals::InputKeyDownSignal& signal);

  // How many times it has opened this run.
  int ShowCount() const { return _showCount; }
  const std::optional<FailWindowParams>& Params() const { return _param; }
  Engine::GameObject& Puzzle() const { return *_puzzle; }
  ::UI::Text& ScoreText() const { return *_texts.Score; }
  ::UI::Text& TimeLeftText() const { return *_texts.TimeLeft; }
  ::UI::Text& ResourcesText() const { return *_texts.Resources; }
  ::UI::Text& CurrentTimeText() const { return *_texts.CurrentTime; }
  ::UI::Text& PassedText() const { return *_texts.Passed; }

 private:
  std::unique_ptr<WindowCommon> _common;
  WindowManager* _windowManager = nullptr;
  Managers::GameManager::IGameManager* _gameManager = nullptr;
  Localization::LocalizationSystem* _localizationSystem = nullptr;
  GamepadIcon* _gamepadIcon = nullptr;
  Tween::TweenSystem* _tweens = nullptr;
  ::UI::Button *_replayButton = nullptr, *_mapButton = nullptr, *_leaderBoardButton = nullptr;
  WinWindow::ResultTextFields _texts;
  Engine::GameObject* _puzzle = nullptr;
  std::optional<FailWindowParams> _param;
  int _showCount = 0;
  std::vector<DI::Subscription> _subscriptions;
};

}  // namespace Game::UI::Windows::FailWindow
