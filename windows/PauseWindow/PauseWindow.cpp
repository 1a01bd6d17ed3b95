/*
 * Runs the in-level pause menu from both its buttons and the gamepad. Construct wires the buttons
 * and the key signal to the same handlers, so a key and its button have one effect. Resuming and
 * skipping close the menu through the window manager, while exit, settings and restart open
 * another window and leave this one open. That list of open windows is also what OnInputDown
 * consults before it acts on a key.
 */
#include "windows/PauseWindow/PauseWindow.h"

#include "frame/Gamepad/PlayerActionTypes.h"
#include "frame/Input/Signals/InputKeyDownSignal.h"
#include "frame/Localization/LocalizationSystem.h"
#include "hud/GamepadIcon/GamepadIcon.h"
#include "kernel/WindowManager/Signals/InputWindowsSignal.h"
#include "platform/core/GameObject.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "rules/GoalManager/Signals/AllGoalsSkipSignal.h"
#include "windows/ExitWindow/ExitWindow.h"
#include "windows/RestartWindow/RestartWindow.h"
#include "windows/SettingsWindow/SettingsWindow.h"
#include "windows/WindowManager/WindowCommon.h"
#include "windows/WindowManager/WindowManager.h"

namespace Game::UI::Windows::PauseWindow {

using Managers::GamepadInputManager::PlayerActionTypes;

namespace {
constexpr float FadeSeconds = 0.2f;
}

// Both are defined here because the unique_ptr member needs the complete WindowCommon.
PauseWindow::PauseWindow() = default;
PauseWindow::~PauseWindow() = default;

void PauseWindow::Construct(const Buttons& buttons, ::UI::Text& label, WindowManager& windowManager,
                            DI::SignalBus& signalBus, Localization::LocalizationSystem& localization,
                            Tween::TweenSystem& tweens, const Engine::ITime& time, GamepadIcon* gamepadIcon) {
  _windowManager = &windowManager;
  _gamepadIcon = gamepadIcon;
  // Only the addresses of the buttons are kept, so the buttons must outlive this window, though
  // the Buttons struct itself need not.
  _pauseButton = &buttons.Pause;
  _settingsButton = &buttons.Settings;
  _restartButton = &buttons.Restart;
  _exitButton = &buttons.Exit;
  _skipButton = &buttons.Skip;
  _localizationSystem = &localization;
  _pauseText = &label;
  _common = std::make_unique<WindowCommon>(GetGameObject(), tweens, signalBus, time);
  _common->AddButton(buttons.Pause, [this] { OnPauseButton(); });
  _common->AddButton(buttons.Settings, [this] { OnSettingsButton(); });
  _common->AddButton(buttons.Restart, [this] { OnRestartButton(); });
  _common->AddButton(buttons.Exit, [this] { OnExitButton(); });
  _common->AddButton(buttons.Skip, [this] { OnSkipButton(); });
  _common->Register(windowManager, *this);
  // The handler is subscribed from here on, also while the menu is hidden, so OnInputDown has to
  // do the filtering.
  _inputDown = signalBus.Subscribe<Managers::InputManager::Signals::InputKeyDownSignal>(
      [this](const Managers::InputManager::Signals::InputKeyDownSignal& s) { OnInputDown(s); });
}

void PauseWindow::Initialize() { GetGameObject().SetActive(false); }

void PauseWindow::Show(const std::vector<std::any>&) {
  _common->Open(FadeSeconds);
  // Read at every opening: the title follows the language as it is then.
  _pauseText->SetText(_localizationSystem->_("ui.window.pause.pause"));
  // These pairs must match the switch in OnInputDown: Triangle, for example, is put on the restart
  // button here and calls OnRestartButton there. Without a GamepadIcon the icons are left out, but
  // the keys still work.
  if (_gamepadIcon) {
    _gamepadIcon->GetGamepadIconImage(*_settingsButton, PlayerActionTypes::RightTrigger);
    _gamepadIcon->GetGamepadIconImage(*_pauseButton, PlayerActionTypes::Accept);
    _gamepadIcon->GetGamepadIconImage(*_restartButton, PlayerActionTypes::Triangle);
    _gamepadIcon->GetGamepadIconImage(*_exitButton, PlayerActionTypes::LeftTrigger);
    _gamepadIcon->GetGamepadIconImage(*_skipButton, PlayerActionTypes::Square);
  }
  _common->Bus().Fire(Signals::InputWindowsSignal{true});
}

void PauseWindow::Hide() { _common->Close(FadeSeconds); }

bool PauseWindow::IsShowing() const { return _common && _common->IsShowing(); }

void PauseWindow::OnPauseButton() { _windowManager->Hide(*this); }

// The skip is announced first, so the signal is fired while the menu is still open.
void PauseWindow::OnSkipButton() {
  _common->Bus().Fire(Managers::GoalManager::Signals::AllGoalsSkipSignal{});
  _windowManager->Hide<PauseWindow>();
}

// The pause menu is not hidden here, nor for settings or restart, so it is still open beneath the
// new window.
void PauseWindow::OnExitButton() { _windowManager->Show<ExitWindow::ExitSimpleWindow>(); }

void PauseWindow::OnSettingsButton() { _windowManager->Show<SettingsWindow::SettingsWindow>(); }

void PauseWindow::OnRestartButton() { _windowManager->Show<RestartWindow::RestartWindow>({-1}); }

void PauseWindow::OnInputDown(const Managers::InputManager::Signals::InputKeyDownSignal& signal) {
  if (!GetGameObject().ActiveSelf()) return;
  // Only while this menu is the one open window: another over it, or its own fade-out, silences it.
  const auto& opened = _windowManager->GetOpenedWindows();
  // The size is tested first, so front() is not called on an empty list. With this menu alone the
  // size is 1 and the key goes through; with the settings over it the size is 2 and the key is
  // dropped.
  if (opened.size() != 1 || opened.front() != this) return;
  switch (signal.ActionType) {
    case PlayerActionTypes::Accept:
      // A control picked with the pad takes the accept instead.
      if (!_common->HoldsSelection()) OnPauseButton();
      break;
    case PlayerActionTypes::Square: OnSkipButton(); break;
    case PlayerActionTypes::LeftTrigger: OnExitButton(); break;
    case PlayerActionTypes::RightTrigger: OnSettingsButton(); break;
    case PlayerActionTypes::Triangle: OnRestartButton(); break;
    default: break;
  }
}

}  // namespace Game::UI::Windows::PauseWindow
