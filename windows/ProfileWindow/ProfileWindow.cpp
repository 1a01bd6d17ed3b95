/*
 * Runs the profile list: it rebuilds the rows from the save manager, tracks the selected name and
 * applies changes back to the saves. Two notions are kept apart: the active profile lives in the
 * save manager, while _activeSelectedProfile is just the name picked in the list until change or
 * delete acts on it. Rows are thrown away and made again on each load, so a selection is carried
 * by name and not by row pointer. Construct comes first, then Initialize; each load is followed by
 * SelectedActiveProfile, because new rows carry no selection made by this window.
 */
#include "windows/ProfileWindow/ProfileWindow.h"

#include <algorithm>

#include "frame/Gamepad/PlayerActionTypes.h"
#include "frame/Input/Signals/InputKeyDownSignal.h"
#include "frame/Localization/LocalizationSystem.h"
#include "hud/GamepadIcon/GamepadIcon.h"
#include "kernel/GameManager/Signals/GameDifficultyChangedSignal.h"
#include "kernel/GameManager/Signals/UpdateAllChaptersSignal.h"
#include "kernel/WindowManager/Signals/InputWindowsSignal.h"
#include "kernel/WindowManager/Signals/UpdateProfileBackSignal.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneDataError.h"
#include "platform/core/World.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"
#include "windows/CreateProfileWindow/CreateProfileWindow.h"
#include "windows/ProfileWindow/ProfileInstaller.h"
#include "windows/ProfileWindow/ProfileSettings.h"
#include "windows/WindowManager/WindowCommon.h"
#include "windows/WindowManager/WindowManager.h"

namespace Game::UI::Windows::ProfileWindow {

namespace {

constexpr float ShowSeconds = 0.2f;
constexpr float HideSeconds = 0.1f;
constexpr int MinProfile = static_cast<int>(ProfileSettings::MinProfile);
constexpr int MaxProfile = static_cast<int>(ProfileSettings::MaxProfile);

using Managers::GamepadInputManager::PlayerActionTypes;

}  // namespace

ProfileWindow::ProfileWindow() = default;
ProfileWindow::~ProfileWindow() = default;

void ProfileWindow::Construct(const Collaborators& c, Profile::Factory& factory) {
  _windowManager = &c.Windows;
  _saveManager = &c.Saves;
  _signalBus = &c.Bus;
  _localizationSystem = &c.Localization;
  // May be null; Show checks it before use.
  _gamepadIcon = c.Gamepad;
  _factory = &factory;
  _common = std::make_unique<WindowCommon>(GetGameObject(), c.Tweens, c.Bus, c.Time);
  auto& w = *_common;
  _headerText = &w.Require<::UI::Text>("Window/Header", "Text");
  _cancelButton = &w.Require<::UI::Button>("Window/CancelButton", "Button");
  _changeProfileButton = &w.Require<::UI::Button>("Window/ChangeButton", "Button");
  _createProfileButton = &w.Require<::UI::Button>("Window/CreateButton", "Button");
  _deleteProfileButton = &w.Require<::UI::Button>("Window/DeleteButton", "Button");
  // Checked now and not stored, because Localization later follows these objects without null
  // checks.
  for (const char* label : {"Window/ChangeButton/Text", "Window/CreateButton/Text", "Window/DeleteButton/Text"})
    w.Require<::UI::Text>(label, "Text");
  // Rows are placed here by ProfileInstaller; checking early makes a bad template fail while the
  // window is built, not at its first row.
  if (!w.FindPath(ProfileInstaller::ContentPath))
    throw Engine::SceneDataError("window template ProfileWindow: no \"" + std::string(ProfileInstaller::ContentPath) +
                                 "\"");
  w.AddButton(*_cancelButton, [this] { OnCancelClick(); });
  w.AddButton(*_createProfileButton, [this] { CreateProfileClick(); });
  w.AddButton(*_deleteProfileButton, [this] { DeleteProfileClick(); });
  w.AddButton(*_changeProfileButton, [this] { ChangeProfileClick(); });
  w.Register(c.Windows, *this);
  _inputDown = c.Bus.Subscribe<Managers::InputManager::Signals::InputKeyDownSignal>(
      [this](const Managers::InputManager::Signals::InputKeyDownSignal& s) { OnInputDown(s); });
}

// Rows are made here and not in Construct, because each row resolves ProfileWindow from the
// container, and the binding returns the window only after Construct is done.
void ProfileWindow::Initialize() {
  GetGameObject().SetActive(false);
  Hide();
  LoadProfilesList();
  SelectedActiveProfile();
  Localization();
}

void ProfileWindow::Localization() {
  // Set once: the window keeps these texts when the language changes.
  _headerText->SetText(_localizationSystem->_("ui.mainmenu.profiles"));
  const std::pair<::UI::Button*, const char*> labels[] = {{_changeProfileButton, "ui.mainmenu.change_profile"},
                                                          {_createProfileButton, "ui.mainmenu.create_profile"},
                                                          {_deleteProfileButton, "ui.mainmenu.delete_profile"}};
  for (const auto& [button, key] : labels)
    button->GetGameObject().Find("Text")->Get<::UI::Text>()->SetText(_localizationSystem->_(key));
}

void ProfileWindow::Show(const std::vector<std::any>&) {
  _signalBus->Fire(Signals::InputWindowsSignal{true});
  _common->Open(ShowSeconds);
  // The rows must exist before one can be selected, and both locks below count them.
  LoadProfilesList();
  SelectedActiveProfile();
  LockCreateProfileButton();
  LockDisableButton();
  // Remembered for UpdateProfileUi, which writes it to whichever storage is active then. With no
  // active storage the earlier value stays.
  if (auto* active = _saveManager->GetActiveStorage()) _activeChapter = active->GetCurrentChapter();
  if (_gamepadIcon) _gamepadIcon->GetGamepadIconImage(*_cancelButton, PlayerActionTypes::Reject);
  _common->Focus(_changeProfileButton->GetGameObject());
}

void ProfileWindow::Hide() { _common->Close(HideSeconds); }

bool ProfileWindow::IsShowing() const { return _common && _common->IsShowing(); }

void ProfileWindow::ClearProfilesList() {
  // Gone from the screen now, freed at the end of the frame.
  for (auto* row : _profilesList) {
    row->GetGameObject().SetActive(false);
    GetWorld().Destroy(row->GetGameObject());
  }
  // The list holds bare pointers to rows about to be freed, so it must be emptied together with
  // them.
  _profilesList.clear();
}

void ProfileWindow::LoadProfilesList() {
  ClearProfilesList();
  for (const auto& reference : _saveManager->GetAvailableStorageReferences()) {
    _profilesList.push_back(&_factory->Create(reference->DisplayName));
    // Fired once per row: three profiles send it three times, an empty list not at all.
    _signalBus->Fire(Managers::GameManager::Signals::UpdateAllChaptersSignal{});
  }
}

// Returns the first row with the name, or null; with equal display names the later rows are not
// reached.
Profile* ProfileWindow::Find(const std::string& name) const {
  auto found = std::find_if(_profilesList.begin(), _profilesList.end(),
                            [&name](const Profile* row) { return row->PrefabName() == name; });
  return found == _profilesList.end() ? nullptr : *found;
}

void ProfileWindow::DeselectAllProfile() {
  for (auto* row : _profilesList) row->Unselect();
}

// Also resets the picked name to the active profile, dropping any pick not yet applied. Throws
// when there is no active reference or its name has no row in the list, so the list must be loaded
// first.
void ProfileWindow::SelectedActiveProfile() {
  DeselectAllProfile();
  auto active = _saveManager->GetActiveStorageReference();
  Profile* row = active ? Find(active->DisplayName) : nullptr;
  if (!row) throw ArgumentNullError("_profilesList.Find(e => e.PrefabName == activeProfileName)");
  row->Select();
  _activeSelectedProfile = row->PrefabName();
}

// Called by a row's click. It changes only the look and the remembered name; the save manager is
// not touched until change or delete is pressed.
void ProfileWindow::OnSelectedProfile(Profile* profile) {
  DeselectAllProfile();
  Profile* row = profile ? Find(profile->PrefabName()) : nullptr;
  if (!row) throw ArgumentNullError("profile");
  row->Select();
  _activeSelectedProfile = row->PrefabName();
}

void ProfileWindow::LockCreateProfileButton() {
  // With 4 rows 4 < 5 leaves the button on; with 5 it goes off.
  _createProfileButton->SetInteractable(static_cast<int>(_profilesList.size()) < MaxProfile);
}

void ProfileWindow::LockDisableButton() {
  // With 2 rows 2 > 1 allows deleting; the last remaining row cannot be deleted.
  _deleteProfileButton->SetInteractable(static_cast<int>(_profilesList.size()) > MinProfile);
}

// Runs after the active storage may have changed, so the remembered chapter lands in the storage
// that is active now.
void ProfileWindow::UpdateProfileUi() {
  _signalBus->Fire(Signals::UpdateProfileBackSignal{});
  _signalBus->Fire(Managers::GameManager::Signals::GameDifficultyChangedSignal{});
  if (auto* active = _saveManager->GetActiveStorage()) active->SetCurrentChapter(_activeChapter);
}

// The storage is switched first, so that the rebuilt list marks the new active profile and
// UpdateProfileUi writes to its storage. Closing comes last and clears the rows again.
void ProfileWindow::ChangeProfileClick() {
  _saveManager->SetActiveStorageToName(_activeSelectedProfile);
  LoadProfilesList();
  SelectedActiveProfile();
  UpdateProfileUi();
  OnCancelClick();
}

void ProfileWindow::DeleteProfileClick() {
  // Guards the minimum even if the call does not come through the locked button.
  if (static_cast<int>(_profilesList.size()) <= MinProfile) return;
  Profile* row = Find(_activeSelectedProfile);
  if (!row) throw ArgumentNullError("_profilesList.Find(e => e.PrefabName == ActiveSelectedProfile)");
  row->GetGameObject().SetActive(false);
  GetWorld().Destroy(row->GetGameObject());
  // The name is copied: the list is built again below.
  const std::string name = _activeSelectedProfile;
  _saveManager->RemoveStorageToDisplayName(name);
  // Taken out before the reload, as LoadProfilesList would otherwise deactivate and destroy this
  // row a second time.
  _profilesList.erase(std::find(_profilesList.begin(), _profilesList.end(), row));
  // Counts the shortened list: deleting one of 5 leaves 4, so creating is possible again.
  LockCreateProfileButton();
  LoadProfilesList();
  // The deleted name is still the picked one up to here; this replaces it with the active
  // profile's name.
  SelectedActiveProfile();
  LockDisableButton();
  UpdateProfileUi();
  _common->Focus(_createProfileButton->GetGameObject());
}

void ProfileWindow::CreateProfileClick() {
  _windowManager->Show<CreateProfileWindow::CreateProfileWindow>(
      {std::any(CreateProfileWindow::CreateProfileWindowParams{false, false, {}})});
}

// The rows go at once, before the window has faded out; the next Show builds them again. Hiding
// goes through the window manager and not directly to Hide.
void ProfileWindow::OnCancelClick() {
  ClearProfilesList();
  _windowManager->Hide(*this);
}

void ProfileWindow::OnInputDown(const Managers::InputManager::Signals::InputKeyDownSignal& signal) {
  // Keys are ignored unless the signal reports an open window and this one's object is active.
  if (!signal.IsSomeWindowOpen || !GetGameObject().ActiveSelf()) return;
  // Gives the focus back to the change button when it was lost, so that gamepad input has a target
  // again.
  if (!_common->HasFocus()) _common->Focus(_changeProfileButton->GetGameObject());
  switch (signal.ActionType) {
    case PlayerActionTypes::Reject:
      _common->ClickSound();
      OnCancelClick();
      break;
    // Only the sound is played here; no button is clicked by this handler.
    case PlayerActionTypes::Accept: _common->ClickSound(); break;
    default: break;
  }
}

}  // namespace Game::UI::Windows::ProfileWindow
