/*
 * Lets the player pick one of three difficulties and writes the result to the active save storage.
 * Construct binds the template's parts and has to come before Show, which reads the stored value
 * and selects it. Taps, pad steps and that opening selection all end in Choose, which moves the
 * marker, resizes the buttons and records the pending value in _newDifficulty. Storage is written
 * only by OK and cancel, which then announce the change and ask the window manager to hide the
 * window.
 */
#include "windows/DifficultySwitchWindow/DifficultySwitchWindow.h"

#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "frame/Gamepad/PlayerActionTypes.h"
#include "frame/Input/Signals/InputKeyDownSignal.h"
#include "frame/Localization/LocalizationSystem.h"
#include "frame/Localization/Signals/LocalizationChangedSignal.h"
#include "hud/GamepadIcon/GamepadIcon.h"
#include "kernel/GameManager/Signals/GameDifficultyChangedSignal.h"
#include "kernel/WindowManager/Signals/InputWindowsSignal.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneDataError.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"
#include "windows/WindowManager/WindowCommon.h"
#include "windows/WindowManager/WindowManager.h"

namespace Game::UI::Windows::DifficultySwitchWindow {

namespace {

constexpr float ShowSeconds = 0.3f;
constexpr float HideSeconds = 0.2f;

using Managers::GameManager::EGameDifficulty;
using Managers::GamepadInputManager::PlayerActionTypes;

// These names end up in the description's localization key, so changing their spelling or case
// changes which text is looked up.
const char* NameOf(EGameDifficulty value) {
  switch (value) {
    case EGameDifficulty::Challenge: return "Challenge";
    case EGameDifficulty::Hard: return "Hard";
    case EGameDifficulty::Relax: return "Relax";
  }
  throw std::logic_error("Code should not be reached");
}

// The choice order the pad's left and right step through.
constexpr EGameDifficulty Order[] = {EGameDifficulty::Challenge, EGameDifficulty::Hard, EGameDifficulty::Relax};

// Gives 0 to 2. The 3 here and in PrevButton and NextButton has to match the length of Order.
int PlaceOf(EGameDifficulty value) {
  for (int k = 0; k < 3; ++k)
    if (Order[k] == value) return k;
  throw std::logic_error("Code should not be reached");
}

}  // namespace

DifficultySwitchWindow::DifficultySwitchWindow() = default;
DifficultySwitchWindow::~DifficultySwitchWindow() = default;

void DifficultySwitchWindow::Construct(const Collaborators& c) {
  _windowManager = &c.Windows;
  _saveManager = &c.Saves;
  _signalBus = &c.Bus;
  _localizationSystem = &c.Localization;
  _gamepadIcon = c.Gamepad;
  // Has to exist before the lookups below, which all go through it.
  _common = std::make_unique<WindowCommon>(GetGameObject(), c.Tweens, c.Bus, c.Time);
  auto& w = *_common;
  _headerText = &w.Require<::UI::Text>("Window/Header", "Text");
  _descriptionText = &w.Require<::UI::Text>("Window/Description", "Text");
  _challengeButton = &w.Require<::UI::Button>("Window/Buttons/Challenge", "Button");
  _hardButton = &w.Require<::UI::Button>("Window/Buttons/Hard", "Button");
  _relaxButton = &w.Require<::UI::Button>("Window/Buttons/Relax", "Button");
  _challengeText = &w.Require<::UI::Text>("Window/Buttons/Challenge/Text", "Text");
  _hardText = &w.Require<::UI::Text>("Window/Buttons/Hard/Text", "Text");
  _relaxText = &w.Require<::UI::Text>("Window/Buttons/Relax/Text", "Text");
  _select = &w.Require<::UI::RectTransform>("Window/Buttons/Select", "RectTransform");
  _okButton = &w.Require<::UI::Button>("Window/OkButton", "Button");
  _cancelButton = &w.Require<::UI::Button>("Window/CancelButton", "Button");
  auto* pressed = _challengeButton->GetGameObject().Get<::UI::RectTransform>();
  if (!pressed) throw Engine::SceneDataError("window template DifficultySwitchWindow: the Challenge button has no rect");
  // Choose first restores the size of the button this points at, so it needs a target before the
  // first choice.
  _buttonRectTransform = pressed;
  _defaultButtonSize = pressed->SizeDelta();
  // A 100 by 50 button becomes 120 by 60 when pressed. Both sizes come from the Challenge button
  // and are applied to whichever button is chosen or released.
  _pressedButtonSize = {_defaultButtonSize.x * PressedScale, _defaultButtonSize.y * PressedScale};

  w.Register(c.Windows, *this);
  w.AddButton(*_challengeButton, [this] { OnChallengeButton(); });
  w.AddButton(*_hardButton, [this] { OnHardButton(); });
  w.AddButton(*_relaxButton, [this] { OnRelaxButton(); });
  w.AddButton(*_okButton, [this] { OnOkButton(); });
  w.AddButton(*_cancelButton, [this] { OnCancelButton(); });
  GetGameObject().SetActive(false);
  _localizationChanged = c.Bus.Subscribe<Localization::Signals::LocalizationChangedSignal>([this] { Localize(); });
  // The signal only reports later changes, so the first texts are set by a direct call.
  Localize();
  _inputDown = c.Bus.Subscribe<Managers::InputManager::Signals::InputKeyDownSignal>(
      [this](const Managers::InputManager::Signals::InputKeyDownSignal& s) { OnInputDown(s); });
}

void DifficultySwitchWindow::Dispose() { _inputDown.Unsubscribe(); }

// Keys are the prefix plus a lower-case word, such as ui.window.difficulty.hard. The description
// depends on the choice, so SetDifficulty sets it instead.
void DifficultySwitchWindow::Localize() {
  const std::string prefix = LocalKitPreffyx;
  _headerText->SetText(_localizationSystem->_(prefix + "header"));
  _relaxText->SetText(_localizationSystem->_(prefix + "relax"));
  _challengeText->SetText(_localizationSystem->_(prefix + "challenge"));
  _hardText->SetText(_localizationSystem->_(prefix + "hard"));
}

void DifficultySwitchWindow::Show(const std::vector<std::any>& args) {
  // The pointer form of any_cast gives null for a wrong type instead of throwing, so an empty list
  // and a wrong argument both reach the throw below, before the window has changed.
  const auto* params = args.empty() ? nullptr : std::any_cast<DifficultySwitchWindowParams>(&args.front());
  if (!params) throw std::invalid_argument("DifficultySwitchWindow: Show needs DifficultySwitchWindowParams");
  _params = *params;
  auto& group = _common->Group();
  GetGameObject().SetActive(true);
  group.SetInteractable(true);
  // Taps and keys wait for the end of the fade-in.
  _common->FadeIn(ShowSeconds, [&group] { group.SetBlocksRaycasts(true); });
  auto* active = _saveManager->GetActiveStorage();
  // Without an active storage the window opens on Challenge. The value is kept because cancel
  // writes it back.
  _lastDifficulty = active ? active->GetGameDifficulty() : EGameDifficulty::Challenge;
  // This also sets _newDifficulty, so pressing OK without choosing stores the value the window
  // opened with.
  ChooseValue(_lastDifficulty);
  if (_gamepadIcon) {
    _gamepadIcon->GetGamepadIconImage(*_cancelButton, PlayerActionTypes::Reject);
    _gamepadIcon->GetGamepadIconImage(*_okButton, PlayerActionTypes::Accept);
  }
  _cancelButton->GetGameObject().SetActive(!_params.IsHiddenClose);
  _signalBus->Fire(Signals::InputWindowsSignal{true});
}

void DifficultySwitchWindow::Hide() {
  // The callback brings the cancel button back, undoing a showing that had IsHiddenClose set.
  _common->Close(HideSeconds, [this] { _cancelButton->GetGameObject().SetActive(true); });
  // Gone at once: the fade only ends the window's state.
  GetGameObject().SetActive(false);
}

// Gives false before Construct has made _common.
bool DifficultySwitchWindow::IsShowing() const { return _common && _common->IsShowing(); }

// Show turns raycasts on when the fade-in ends, so this flag also tells OnInputDown when keys may
// count.
bool DifficultySwitchWindow::Blocking() const { return _common->Group().BlocksRaycasts(); }

void DifficultySwitchWindow::Choose(::UI::Button& button, EGameDifficulty value) {
  auto* rect = button.GetGameObject().Get<::UI::RectTransform>();
  // The marker and the buttons share their parent: the same x there is the same x on screen.
  const Engine::Vec2 marker = _select->AnchoredPosition();
  // Only x follows the button; the marker keeps its own height.
  _select->SetAnchoredPosition({rect->AnchoredPosition().x, marker.y});
  // The old button shrinks before the new one grows. When the same button is chosen twice both are
  // one rect, and the reverse order would leave it at its resting size.
  _buttonRectTransform->SetSizeDelta(_defaultButtonSize);
  _buttonRectTransform = rect;
  _buttonRectTransform->SetSizeDelta(_pressedButtonSize);
  SetDifficulty(value);
}

void DifficultySwitchWindow::SetDifficulty(EGameDifficulty value) {
  _newDifficulty = value;
  // For Hard the key is ui.window.difficulty.description.Hard, with the capital letter that NameOf
  // gives.
  _descriptionText->SetText(
      _localizationSystem->_(fmt::format("{0}description.{1}", LocalKitPreffyx, NameOf(value))));
}

// Goes through the button handlers, so a value set by code or pad has the same effect as a tap.
void DifficultySwitchWindow::ChooseValue(EGameDifficulty value) {
  switch (value) {
    case EGameDifficulty::Challenge: OnChallengeButton(); return;
    case EGameDifficulty::Hard: OnHardButton(); return;
    case EGameDifficulty::Relax: OnRelaxButton(); return;
  }
  throw std::logic_error("Code should not be reached");
}

void DifficultySwitchWindow::OnChallengeButton() { Choose(*_challengeButton, EGameDifficulty::Challenge); }
void DifficultySwitchWindow::OnHardButton() { Choose(*_hardButton, EGameDifficulty::Hard); }
void DifficultySwitchWindow::OnRelaxButton() { Choose(*_relaxButton, EGameDifficulty::Relax); }

// Adding 2 modulo 3 steps back by one without going negative: from Challenge, (0 + 2) % 3 = 2
// gives Relax. NextButton wraps the other way, from Relax (2 + 1) % 3 = 0 to Challenge.
void DifficultySwitchWindow::PrevButton() { ChooseValue(Order[(PlaceOf(_newDifficulty) + 2) % 3]); }
void DifficultySwitchWindow::NextButton() { ChooseValue(Order[(PlaceOf(_newDifficulty) + 1) % 3]); }

void DifficultySwitchWindow::OnOkButton() {
  // The write comes before the signal, so a listener that reads the storage finds the new value.
  // With no active storage nothing is stored, yet the signal still fires and the window still
  // closes.
  if (auto* active = _saveManager->GetActiveStorage()) active->SetGameDifficulty(_newDifficulty);
  _signalBus->Fire(Managers::GameManager::Signals::GameDifficultyChangedSignal{});
  _windowManager->Hide(*this);
}

void DifficultySwitchWindow::OnCancelButton() {
  // _newDifficulty keeps the abandoned choice until something is chosen again, as the next Show
  // does.
  if (auto* active = _saveManager->GetActiveStorage()) active->SetGameDifficulty(_lastDifficulty);
  _signalBus->Fire(Managers::GameManager::Signals::GameDifficultyChangedSignal{});
  _windowManager->Hide(*this);
}

void DifficultySwitchWindow::OnInputDown(const Managers::InputManager::Signals::InputKeyDownSignal& signal) {
  // The subscription lasts while the window is hidden, so keys meant for other windows arrive here
  // too and have to be dropped.
  if (!signal.IsSomeWindowOpen || !Blocking()) return;
  switch (signal.ActionType) {
    case PlayerActionTypes::Reject:
      _common->ClickSound();
      // Reads the button's own active flag, which Show sets from IsHiddenClose.
      if (_cancelButton->GetGameObject().ActiveSelf()) OnCancelButton();
      else OnOkButton();
      break;
    case PlayerActionTypes::Accept:
      _common->ClickSound();
      OnOkButton();
      break;
    case PlayerActionTypes::Left:
      _common->ClickSound();
      PrevButton();
      break;
    case PlayerActionTypes::Right:
      _common->ClickSound();
      NextButton();
      break;
    // Other actions must stay silent, which is why each case plays the click itself instead of one
    // call before the switch.
    default: break;
  }
}

}  // namespace Game::UI::Windows::DifficultySwitchWindow
