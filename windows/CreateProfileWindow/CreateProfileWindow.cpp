/*
 * Turns a typed name into a new, active profile. Construct finds the parts and wires the buttons
 * and the input signal, and must run before Initialize, which hides the window and sets its texts.
 * Show keeps the caller's parameters; the create button and the Square action both end in
 * CreateProfileClick, which reads them back, works through the save manager and hands over to the
 * difficulty window. Text changes reported by the field go through FilterName first, so the click
 * only has to test for blank and taken names.
 */
#include "windows/CreateProfileWindow/CreateProfileWindow.h"

#include <algorithm>

#include "frame/Gamepad/PlayerActionTypes.h"
#include "frame/Input/Signals/InputKeyDownSignal.h"
#include "frame/Localization/LocalizationSystem.h"
#include "hud/GamepadIcon/GamepadIcon.h"
#include "kernel/WindowManager/Signals/InputWindowsSignal.h"
#include "kernel/WindowManager/Signals/UpdateProfileBackSignal.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/WordCharacters.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"
#include "windows/DifficultySwitchWindow/DifficultySwitchWindow.h"
#include "windows/ProfileWindow/ProfileWindow.h"
#include "windows/WindowManager/WindowCommon.h"
#include "windows/WindowManager/WindowManager.h"

namespace Game::UI::Windows::CreateProfileWindow {

namespace {

constexpr float ShowSeconds = 0.2f;
constexpr float HideSeconds = 0.4f;

using Managers::GamepadInputManager::PlayerActionTypes;

}  // namespace

CreateProfileWindow::CreateProfileWindow() = default;
// Defined here because the header only forward-declares WindowCommon, and a unique_ptr needs the
// complete type to delete it.
CreateProfileWindow::~CreateProfileWindow() = default;

void CreateProfileWindow::Construct(const Collaborators& c) {
  _windowManager = &c.Windows;
  _saveManager = &c.Saves;
  _profileWindow = &c.Profiles;
  _localizationSystem = &c.Localization;
  _signalBus = &c.Bus;
  _log = &c.Log;
  _gamepadIcon = c.Gamepad;
  // Made before anything else is looked up: the part searches, the buttons and the registration
  // below all go through it.
  _common = std::make_unique<WindowCommon>(GetGameObject(), c.Tweens, c.Bus, c.Time);
  auto& w = *_common;
  _headerText = &w.Require<::UI::Text>("Window/Header", "Text");
  _inputField = &w.Require<::UI::InputField>("Window/InputField", "InputField");
  _placeholder = &w.Require<::UI::Text>("Window/InputField/Placeholder", "Text");
  _createProfileButton = &w.Require<::UI::Button>("Window/CreateButton", "Button");
  _cancelButton = &w.Require<::UI::Button>("Window/CancelButton", "Button");
  w.AddButton(*_cancelButton, [this] { OnCancelClick(); });
  w.AddButton(*_createProfileButton, [this] { CreateProfileClick(); });
  w.Register(c.Windows, *this);
  _valueChanged = _inputField->AddValueChangedListener([this](const std::string& text) { OnValueChanged(text); });
  // The handler captures this, so its subscription is held in a member of the window, as is the
  // one for the text field.
  _inputDown = c.Bus.Subscribe<Managers::InputManager::Signals::InputKeyDownSignal>(
      [this](const Managers::InputManager::Signals::InputKeyDownSignal& s) { OnInputDown(s); });
}

void CreateProfileWindow::Initialize() {
  Hide();
  // Set once: the window keeps these texts when the language changes.
  _headerText->SetText(_localizationSystem->_("ui.mainmenu.create_profile"));
  _placeholder->SetText(_localizationSystem->_("ui.mainmenu.enter_name"));
}

void CreateProfileWindow::Show(const std::vector<std::any>& args) {
  // The pointer form of any_cast gives null for a wrong type instead of throwing, so an empty list
  // and a wrong argument end in the same exception.
  const auto* params = args.empty() ? nullptr : std::any_cast<CreateProfileWindowParams>(&args.front());
  if (!params) throw std::invalid_argument("CreateProfileWindow: Show needs CreateProfileWindowParams");
  _params = *params;
  _cancelButton->GetGameObject().SetActive(!_params.IsHiddenClose);
  // The Reject action does not pass through the button, so hiding the button alone would not stop
  // it; OnInputDown tests this flag.
  _isHiddenClose = _params.IsHiddenClose;
  FocusInput();
  if (_gamepadIcon) {
    _gamepadIcon->GetGamepadIconImage(*_createProfileButton, PlayerActionTypes::Square);
    _gamepadIcon->GetGamepadIconImage(*_cancelButton, PlayerActionTypes::Reject);
  }
  _common->Open(ShowSeconds);
  _signalBus->Fire(Signals::InputWindowsSignal{true});
  FocusInput();
}

void CreateProfileWindow::Hide() {
  // Undoes what a showing with IsHiddenClose did to the button.
  _common->Close(HideSeconds, [this] { _cancelButton->GetGameObject().SetActive(true); });
}

bool CreateProfileWindow::IsShowing() const { return _common && _common->IsShowing(); }

std::string CreateProfileWindow::FilterName(std::string_view text) {
  std::string kept;
  kept.reserve(text.size());
  // Kept characters are copied as typed, a whole run of them at a time.
  size_t runStart = 0;
  // No step in the loop header: NextCodePoint moves `at` past the character it reads, which may be
  // several bytes long.
  for (size_t at = 0; at < text.size();) {
    const size_t start = at;
    const char32_t c = ::UI::NextCodePoint(text, at);
    if (c == U'_' || c == U'.' || ::UI::IsWordCharacter(c)) continue;
    // A dropped character ends the run before it. With "a-b!", "a" is appended at "-" and runStart
    // becomes 2, then "b" is appended at "!" and runStart becomes 4.
    kept.append(text.substr(runStart, start - runStart));
    runStart = at;
  }
  // The run still open at the end. After a dropped last character runStart equals the size, for
  // which substr gives an empty view and does not throw.
  kept.append(text.substr(runStart));
  return kept;
}

void CreateProfileWindow::OnValueChanged(const std::string& text) {
  std::string filtered = FilterName(text);
  // Written back only when something was dropped. Filtering a filtered text changes nothing, so if
  // the write is reported here again, it stops at this test.
  if (filtered != text) _inputField->SetText(std::move(filtered));
}

bool CreateProfileWindow::IsValid(std::string_view name) {
  // Only the space counts as a blank: "  " fails, "a" passes.
  return !name.empty() && std::any_of(name.begin(), name.end(), [](char c) { return c != ' '; });
}

// True means the name is free, not that a double was found.
bool CreateProfileWindow::CheckDoubleProfile(const std::string& name) const {
  for (const auto& reference : _saveManager->GetAvailableStorageReferences())
    if (reference->DisplayName == name) return false;
  return true;
}

// A refused name, or a storage that cannot be created, returns early and leaves the window open
// with the text still in the field.
void CreateProfileWindow::CreateProfileClick() {
  const std::string name = _inputField->GetText();
  if (!IsValid(name) || !CheckDoubleProfile(name)) {
    _log->Info("Message to error");
    return;
  }
  // The names are only keys of the stored preferences: neither name nor "file name" is ever a path.
  if (!_saveManager->CreateStorage(name, name + ".dat")) return;
  // Creation, switch and removal come before the save, so that one save covers them all. The new
  // profile is made active before the default one goes.
  _saveManager->SetActiveStorageToName(name);
  if (_params.IsDeleteDefaultProfile) _saveManager->RemoveStorageToDisplayName(DefaultProfileName);
  _saveManager->Save();
  // Copied: the callback may show this window again.
  if (auto success = _params.Success) success();
  _signalBus->Fire(Signals::UpdateProfileBackSignal{});
  // The list is reloaded before the selection, so that the new profile can be in it when the
  // active one is picked.
  _profileWindow->LoadProfilesList();
  _profileWindow->SelectedActiveProfile();
  _inputField->SetText("");
  _windowManager->Show<DifficultySwitchWindow::DifficultySwitchWindow>(
      {std::any(DifficultySwitchWindow::DifficultySwitchWindowParams{true})});
  _windowManager->Hide(*this);
  _windowManager->Hide(*_profileWindow);
  if (auto* active = _saveManager->GetActiveStorage()) active->SetCurrentChapter(_profileWindow->ActiveChapter());
}

void CreateProfileWindow::OnCancelClick() { _windowManager->Hide(*this); }

void CreateProfileWindow::OnInputDown(const Managers::InputManager::Signals::InputKeyDownSignal& signal) {
  // The subscription outlasts a showing, so a hidden window has to ignore the key itself.
  if (!signal.IsSomeWindowOpen || !GetGameObject().ActiveSelf()) return;
  switch (signal.ActionType) {
    case PlayerActionTypes::Reject:
      if (_isHiddenClose) break;
      // A key press does not click the button, so the sound is asked for here.
      _common->ClickSound();
      OnCancelClick();
      break;
    case PlayerActionTypes::Square:
      _common->ClickSound();
      CreateProfileClick();
      break;
    default: break;
  }
}

void CreateProfileWindow::FocusInput() { _inputField->Focus(); }

}  // namespace Game::UI::Windows::CreateProfileWindow
