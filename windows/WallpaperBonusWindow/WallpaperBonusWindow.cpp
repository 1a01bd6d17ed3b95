/*
 * Runs a gallery in which one wallpaper is current, marked by a frame, and passes its number to a
 * confirmation window. A choice arrives as a ChangeCurrentWallpaperSignal from a wallpaper's
 * button and updates frame, button and number together. Exit and yes are reached from the
 * on-screen buttons or from the pad's Reject and Accept, through the same two handlers. Construct
 * has to run before Show or Hide, which use the parts and services it stores without checking
 * them.
 */
#include "windows/WallpaperBonusWindow/WallpaperBonusWindow.h"

#include <string>

#include "frame/Audio/Signals/UIAudioPlaySignal.h"
#include "frame/Gamepad/PlayerActionTypes.h"
#include "frame/Input/Signals/InputKeyDownSignal.h"
#include "frame/Localization/LocalizationSystem.h"
#include "hud/GamepadIcon/GamepadIcon.h"
#include "kernel/WindowManager/Signals/InputWindowsSignal.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneDataError.h"
#include "platform/core/World.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "windows/WallpaperBonusWindow/ChangeCurrentWallpaperSignal.h"
#include "windows/WallpaperBonusWindow/WallpaperButton.h"
#include "windows/WallpaperConfirmWindow/WallpaperConfirmWindow.h"
#include "windows/WindowManager/WindowCommon.h"
#include "windows/WindowManager/WindowManager.h"

namespace Game::UI::Windows::WallpaperBonusWindow {

using Managers::GamepadInputManager::PlayerActionTypes;

namespace {
constexpr float FadeSeconds = 0.2f;

// The frame goes where the wallpaper is: beside it, by its anchored place, elsewhere by the world.
void MoveOnto(Engine::GameObject& frame, const Engine::GameObject& target) {
  auto* frameRect = frame.Get<::UI::RectTransform>();
  auto* targetRect = target.Get<::UI::RectTransform>();
  // An anchored position is relative to the parent, so its numbers carry over only between
  // siblings. Under different parents, or when either object has no RectTransform, the world
  // position is copied instead.
  if (frameRect && targetRect && frame.Parent() == target.Parent()) {
    frameRect->SetAnchoredPosition(targetRect->AnchoredPosition());
    return;
  }
  frame.SetPosition(target.Position());
}
}  // namespace

WallpaperBonusWindow::WallpaperBonusWindow() = default;
WallpaperBonusWindow::~WallpaperBonusWindow() = default;

void WallpaperBonusWindow::Construct(const Collaborators& c) {
  _windowManager = &c.Windows;
  _localizationSystem = &c.Localization;
  _gamepadIcon = c.Glyphs;
  _log = &c.Log;
  // Made before the lookups below, because each of them goes through it.
  _common = std::make_unique<WindowCommon>(GetGameObject(), c.Tweens, c.Bus, c.Time);
  _headerText = &_common->Require<::UI::Text>("Panel/Header", "Text");
  _exitButton = &_common->Require<::UI::Button>("Panel/ExitButton", "Button");
  _yesButton = &_common->Require<::UI::Button>("Panel/YesButton", "Button");
  _wallpaperTargetTransform = &_common->Require<::UI::RectTransform>("Panel/Wallpapers/Frame", "RectTransform").GetGameObject();
  _wallpapers = _common->Require<::UI::RectTransform>("Panel/Wallpapers", "RectTransform")
                    .GetGameObject()
                    .GetAllInChildren<WallpaperButton>(true);
  // front() on an empty list is undefined, so a gallery without wallpapers stops here, with its
  // path in the message.
  if (_wallpapers.empty())
    throw Engine::SceneDataError(GetGameObject().Path() + ": the gallery has no WallpaperButton below Panel/Wallpapers");
  // Each wallpaper takes its button here; GetButton on the next line dereferences that pointer.
  for (WallpaperButton* wallpaper : _wallpapers) wallpaper->Construct(c.Bus);
  _currentWallpaper = &_wallpapers.front()->GetButton();

  _common->AddButton(*_exitButton, [this] { OnExitClick(); });
  _common->AddButton(*_yesButton, [this] { OnYesClick(); });
  // The handlers capture this, so both subscriptions are held as members and go when the window
  // goes.
  _wallpaperChanged = c.Bus.Subscribe<Signals::ChangeCurrentWallpaperSignal>(
      [this](const Signals::ChangeCurrentWallpaperSignal& s) { OnChangeCurrentWallpaper(s); });
  _inputDown = c.Bus.Subscribe<Managers::InputManager::Signals::InputKeyDownSignal>(
      [this](const Managers::InputManager::Signals::InputKeyDownSignal& s) { OnInputDown(s); });
  _common->Register(c.Windows, *this);
  Initialize();
}

void WallpaperBonusWindow::Initialize() {
  _currentWallpaperNumber = 0;
  // While the object is inactive, OnInputDown ignores the pad's keys as well.
  GetGameObject().SetActive(false);
}

// Points every EventSystem at the current wallpaper. A selected WallpaperButton announces itself
// in turn, and OnChangeCurrentWallpaper drops that announcement while the window is not showing.
void WallpaperBonusWindow::SelectCurrentWallpaper() {
  if (!_currentWallpaper) return;
  for (auto* events : GetWorld().FindAll<::UI::EventSystem>()) events->SetSelected(&_currentWallpaper->GetGameObject());
}

void WallpaperBonusWindow::Show(const std::vector<std::any>&) {
  SelectCurrentWallpaper();
  _common->Bus().Fire(Signals::InputWindowsSignal{true});
  _common->Open(FadeSeconds);
  // The icon service is optional: without it the window opens all the same, and no glyphs are
  // requested.
  if (_gamepadIcon) {
    _gamepadIcon->GetGamepadIconImage(*_exitButton, PlayerActionTypes::Reject);
    _gamepadIcon->GetGamepadIconImage(*_yesButton, PlayerActionTypes::Accept);
  }
  // The header is looked up at each opening, so a change of language reaches it the next time the
  // gallery is shown.
  _headerText->SetText(_localizationSystem->_(std::string(LocalizationPrefix) + "header"));
}

void WallpaperBonusWindow::Hide() { _common->Close(FadeSeconds); }

bool WallpaperBonusWindow::IsShowing() const { return _common && _common->IsShowing(); }

void WallpaperBonusWindow::OnChangeCurrentWallpaper(const Signals::ChangeCurrentWallpaperSignal& signal) {
  // The bus delivers choices even while the gallery is closed. Those are ignored, as is a signal
  // without a button, since the frame would have nothing to move onto.
  if (!IsShowing() || !signal.Button) return;
  MoveOnto(*_wallpaperTargetTransform, signal.Button->GetGameObject());
  // Button and number change together, so yes sends the number that belongs to the framed
  // wallpaper: after a signal with number 3, it passes 3.
  _currentWallpaper = signal.Button;
  _currentWallpaperNumber = signal.WallpaperNumber;
}

// Counts the open windows without looking at which one it is, so callers also test that this
// window's object is active. With the confirmation open over the gallery the count is 2 and the
// gallery leaves the keys alone.
bool WallpaperBonusWindow::IsOnlyOpenWindow() const { return _windowManager->OpenedWindows.size() == 1; }

// Works in two stages: any key may first restore a lost selection, then Reject and Accept are
// carried out.
void WallpaperBonusWindow::OnInputDown(const Managers::InputManager::Signals::InputKeyDownSignal& signal) {
  const bool active = GetGameObject().ActiveSelf();
  if (active && IsOnlyOpenWindow() && IsShowing()) {
    bool selected = false;
    // One EventSystem with a selection is enough to leave the focus as it is.
    for (auto* events : GetWorld().FindAll<::UI::EventSystem>()) selected = selected || events->CurrentSelected();
    // Restoring the focus does not use up the key: an Accept that does so still goes on to
    // OnYesClick.
    if (!selected) SelectCurrentWallpaper();
  }
  if (!signal.IsSomeWindowOpen || !active || !IsOnlyOpenWindow()) return;
  // Tested before the sound is fired, so other keys stay silent.
  if (signal.ActionType != PlayerActionTypes::Reject && signal.ActionType != PlayerActionTypes::Accept) return;
  _common->Bus().Fire(
      Managers::AudioManager::Signals::UIAudioPlaySignal{Managers::AudioManager::EUIAudioClip::ButtonClick});
  if (signal.ActionType == PlayerActionTypes::Reject) OnExitClick();
  else OnYesClick();
}

// Goes through the manager, whose OpenedWindows list IsOnlyOpenWindow reads, instead of calling
// Hide directly.
void WallpaperBonusWindow::OnExitClick() { _windowManager->Hide(*this); }

void WallpaperBonusWindow::OnYesClick() {
  // The number travels as an int32_t inside std::any; the confirmation window turns it into text
  // and parses it again on yes.
  _windowManager->Show<WallpaperConfirmWindow::WallpaperConfirmWindow>({std::any(_currentWallpaperNumber)});
  _log->Info("Wallpaper " + std::to_string(_currentWallpaperNumber) + " chosen");
}

}  // namespace Game::UI::Windows::WallpaperBonusWindow
