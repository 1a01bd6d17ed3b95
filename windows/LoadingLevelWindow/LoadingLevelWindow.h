#pragma once
#include <memory>
#include <string>

#include "kernel/WindowManager/ILoadingLevelWindow.h"
#include "platform/core/AsyncOperation.h"
#include "platform/core/Component.h"
#include "platform/di/Subscription.h"
#include "platform/tween/Sequence.h"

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
class Image;
class Text;
}  // namespace UI
namespace Game::Localization {
class LocalizationSystem;
}
namespace Game::Managers::GameManager {
class IGameManager;
}
namespace Game::Managers::GamepadInputManager {
class IGamepadActivity;
}
namespace Game::Managers::SceneManager::Signals {
struct LoadingLevelStartedSignal;
}

namespace Game::UI::Windows {
class WindowCommon;
class WindowManager;
}  // namespace Game::UI::Windows

namespace Game::UI::Windows::LoadingLevelWindow {

// The full-screen loading screen of a level: a hint and the load's bar, then, once the level is
// ready, a pulsing prompt. A tap on it (or gamepad input) fades it out and lets the briefing show.
// Before the load is complete nothing closes it, not even the window manager's sweep at a scene
// unload, so it stays up over the level's arrival. It is active (and invisible) from its making on.
class LoadingLevelWindow final : public Engine::Component, public ILoadingLevelWindow {
 public:
  struct Collaborators {
    WindowManager& Windows;
    Localization::LocalizationSystem& Localization;
    DI::SignalBus& Bus;
    Managers::GameManager::IGameManager& GameManager;
    // None while no gamepad library is bound.
    const Managers::GamepadInputManager::IGamepadActivity* Gamepad = nullptr;
    Tween::TweenSystem& Tweens;
    const Engine::ITime& Time;
    Engine::ILog& Log;
  };
  LoadingLevelWindow();
  ~LoadingLevelWindow() override;

  // Its template's parts: "Description" and "Caption" (texts), "ProgressBar/Fill" (a filled image)
  // and "ContinueButton" (a button). A template without one of them fails here.
  void Construct(const Collaborators& collaborators);

  // args[0]: the hint index, counted from 0 (an int).
  void Show(const std::vector<std::any>& args) override;
  // Does nothing before the load is complete.
  void Hide() override;
  bool IsShowing() const override;
  // The level is ready: taps now continue, and the prompt pulses.
  void StartTapToContinueAnim();
  void OnClickContinue();
  // Closes the screen at once although no level came (the level scene could not be loaded),
  // without asking for the briefing.
  void CloseWithoutLevel();
  void Localize();
  // The per-frame step: the bar, and gamepad input continuing as a tap does.
  void Update() override;

  // "hint_" + the 1-based number, two digits at least.
  static std::string HintKey(int hint);
  int Hint() const { return _hint; }
  bool IsLoadingComplete() const { return _isLoadingComplete; }
  bool IsPulsing() const;
  ::UI::Button& ContinueButton() const { return *_continueButton; }
  ::UI::Image& ProgressBar() const { return *_progressBar; }
  ::UI::Text& Caption() const { return *_textLoading; }
  ::UI::Text& Description() const { return *_textDescription; }

 private:
  void OnLoadingLevelStarted(const Managers::SceneManager::Signals::LoadingLevelStartedSignal& signal);
  void StopPulse();

  static constexpr const char* LocalKitPreffyx = "ui.window.loadinglevel.";

  std::unique_ptr<WindowCommon> _common;
  Localization::LocalizationSystem* _localizationSystem = nullptr;
  Engine::ILog* _log = nullptr;
  Managers::GameManager::IGameManager* _gameManager = nullptr;
  const Managers::GamepadInputManager::IGamepadActivity* _gamepad = nullptr;
  Tween::TweenSystem* _tweens = nullptr;
  ::UI::Text* _textDescription = nullptr;
  ::UI::Text* _textLoading = nullptr;
  ::UI::Image* _progressBar = nullptr;
  ::UI::Button* _continueButton = nullptr;
  DI::Subscription _localizationChanged;
  DI::Subscription _loadingLevelStarted;
  int _hint = 1;
  Engine::AsyncOp _async;
  bool _isStarted = false;
  bool _isLoadingComplete = false;
  Tween::Sequence _loadingTextSequence;
};

}  // namespace Game::UI::Windows::LoadingLevelWindow
