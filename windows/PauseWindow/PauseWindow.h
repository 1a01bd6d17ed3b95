#pragma once
#include <memory>
#include <vector>

#include "kernel/WindowManager/IPauseWindow.h"
#include "platform/core/Component.h"
#include "platform/di/IInitializable.h"
#include "platform/di/Subscription.h"

namespace DI {
class SignalBus;
}
namespace Engine {
class ITime;
}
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

namespace Game::UI::Windows::PauseWindow {

// The in-level pause menu: resume, skip the level, leave for the map, the settings and a restart.
// Its gamepad keys act only while it is the one open window, so a window opened over it (settings,
// restart, exit) silences them, and so does its own fade-out.
class PauseWindow final : public Engine::Component, public IPauseWindow, public DI::IInitializable {
 public:
  struct Buttons {
    ::UI::Button& Pause;
    ::UI::Button& Settings;
    ::UI::Button& Restart;
    ::UI::Button& Exit;
    ::UI::Button& Skip;
  };

  PauseWindow();
  ~PauseWindow() override;
  void Construct(const Buttons& buttons, ::UI::Text& label, WindowManager& windowManager, DI::SignalBus& signalBus,
                 Localization::LocalizationSystem& localization, Tween::TweenSystem& tweens, const Engine::ITime& time,
                 GamepadIcon* gamepadIcon = nullptr);
  void Initialize() override;

  void Show(const std::vector<std::any>& args) override;
  void Hide() override;
  bool IsShowing() const override;

  void OnPauseButton();
  void OnSettingsButton();
  void OnRestartButton();
  void OnExitButton();
  void OnSkipButton();
  void OnInputDown(const Managers::InputManager::Signals::InputKeyDownSignal& signal);

  ::UI::Text& Title() const { return *_pauseText; }

 private:
  std::unique_ptr<WindowCommon> _common;
  WindowManager* _windowManager = nullptr;
  Localization::LocalizationSystem* _localizationSystem = nullptr;
  ::UI::Text* _pauseText = nullptr;
  GamepadIcon* _gamepadIcon = nullptr;
  ::UI::Button *_pauseButton = nullptr, *_settingsButton = nullptr, *_restartButton = nullptr, *_exitButton = nullptr,
               *_skipButton = nullptr;
  DI::Subscription _inputDown;
};

}  // namespace Game::UI::Windows::PauseWindow
