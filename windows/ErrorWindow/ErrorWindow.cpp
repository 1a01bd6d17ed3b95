#include "windows/ErrorWindow/ErrorWindow.h"

#include <string>

#include "frame/Audio/Signals/UIAudioPlaySignal.h"
#include "frame/Gamepad/PlayerActionTypes.h"
#include "frame/Input/Signals/InputKeyDownSignal.h"
#include "frame/Localization/LocalizationSystem.h"
#include "hud/GamepadIcon/GamepadIcon.h"
#include "kernel/WindowManager/Signals/InputWindowsSignal.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "windows/WindowManager/Signals/OpenWindowSignal.h"
#include "windows/WindowManager/WindowArguments.h"
#include "windows/WindowManager/WindowCommon.h"
#include "windows/WindowManager/WindowManager.h"

namespace Game::UI::Windows::ErrorWindow {

using Managers::GamepadInputManager::PlayerActionTypes;

namespace {
constexpr float FadeInSeconds = 0.2f;
constexpr float FadeOutSeconds = 0.1f;
}  // namespace

ErrorWindow::ErrorWindow() = default;
ErrorWindow::~ErrorWindow() = default;

void ErrorWindow::Construct(const Collaborators& c) {
  _windowManager = &c.Windows;
  _localizationSystem = &c.Localization;
  _gamepadIcon = c.Glyphs;
  _common = std::make_unique<WindowCommon>(GetGameObject(), c.Tweens, c.Bus, c.Time);
  _headerText = &_common->Require<::UI::Text>("Panel/Header", "Text");
  _errorText = &_common->Require<::UI::Text>("Panel/Message", "Text");
  _yesButton = &_common->Require<::UI::Button>("Panel/OkButton", "Button");
  _common->Register(c.Windows, *this);
  _common->AddButton(*_yesButton, [this] { OnOkButton(); });
  _inputDown = c.Bus.Subscribe<Managers::InputManager::Signals::InputKeyDownSignal>(
      [this](const Managers::InputManager::Signals::InputKeyDownSignal& s) { OnInputDown(s); });
}

void ErrorWindow::Initialize() { GetGameObject().SetActive(false); }

void ErrorWindow::Show(const std::vector<std::any>& args) {
  const std::string header = RequireText(args, 0, "ErrorWindow", "the header's key");
  const std::string message = RequireText(args, 1, "ErrorWindow", "the message's key");
  // A control picked by the gamepad behind this window would take its accept key.
  for (auto* events : GetWorld().FindAll<::UI::EventSystem>()) events->ClearSelected();
  _headerText->SetText(_localizationSystem->_(LocalKitPreffix + header));
  _errorText->SetText(_localizationSystem->_(LocalKitPreffix + message));
  _okCallback = OptionalAction(args, 2);
  if (_gamepadIcon) _gamepadIcon->GetGamepadIconImage(*_yesButton, PlayerActionTypes::Accept);
  // Drawn over whatever window opened it (the rate prompt's thanks come over the victory screen, which
  // registers later and would otherwise cover the notice and take its taps).
  GetGameObject().SetAsLastSibling();
  // Taps and the accept key reach it only once it is fully there.
  _common->FadeIn(FadeInSeconds, [this] {
    _common->Group().SetInteractable(true);
    _common->Group().SetBlocksRaycasts(true);
  });
  auto& bus = _common->Bus();
  bus.Fire(Signals::InputWindowsSignal{true});
  if (bus.IsDeclared<Signals::OpenWindowSignal>()) bus.Fire(Signals::OpenWindowSignal{});
}

void ErrorWindow::Hide() {
  _okCallback = nullptr;
  _common->Close(FadeOutSeconds);
}

bool ErrorWindow::IsShowing() const { return _common && _common->IsShowing(); }

void ErrorWindow::OnOkButton() {
  // The action may open the next window before this one leaves the open ones.
  if (auto action = _okCallback) action();
  _windowManager->Hide(*this);
}

void ErrorWindow::OnInputDown(const Managers::InputManager::Signals::InputKeyDownSignal& signal) {
  if (signal.ActionType != PlayerActionTypes::Accept || !signal.IsSomeWindowOpen) return;
  if (!GetGameObject().ActiveSelf() || !IsShowing()) return;
  _common->Bus().Fire(
      Managers::AudioManager::Signals::UIAudioPlaySignal{Managers::AudioManager::EUIAudioClip::ButtonClick});
  OnOkButton();
}

}  // namespace Game::UI::Windows::ErrorWindow
