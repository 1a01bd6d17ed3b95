/*
 * Asks a yes or no question about one wallpaper, whose number comes in through Show and is kept as
 * text until yes parses it. Show sets the texts and starts the fade, whose end enables taps;
 * either answer closes the window through the manager. The pad's Reject and Accept lead to the
 * same handlers as the buttons. Construct has to run before Show.
 */
#include "windows/WallpaperConfirmWindow/WallpaperConfirmWindow.h"

#include <charconv>

#include <fmt/format.h>

#include "frame/Audio/Signals/UIAudioPlaySignal.h"
#include "frame/Gamepad/PlayerActionTypes.h"
#include "frame/Input/Signals/InputKeyDownSignal.h"
#include "frame/Localization/LocalizationSystem.h"
#include "frame/Localization/Signals/LocalizationChangedSignal.h"
#include "hud/GamepadIcon/GamepadIcon.h"
#include "kernel/WindowManager/Signals/InputWindowsSignal.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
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

namespace Game::UI::Windows::WallpaperConfirmWindow {

using Managers::GamepadInputManager::PlayerActionTypes;

namespace {
constexpr float FadeInSeconds = 0.2f;
constexpr float FadeOutSeconds = 0.1f;
}  // namespace

WallpaperConfirmWindow::WallpaperConfirmWindow() = default;
WallpaperConfirmWindow::~WallpaperConfirmWindow() = default;

void WallpaperConfirmWindow::Construct(const Collaborators& c) {
  _windowManager = &c.Windows;
  _localizationSystem = &c.Localization;
  _gamepadIcon = c.Glyphs;
  _log = &c.Log;
  _common = std::make_unique<WindowCommon>(GetGameObject(), c.Tweens, c.Bus, c.Time);
  _header = &_common->Require<::UI::Text>("Panel/Header", "Text");
  _confirmText = &_common->Require<::UI::Text>("Panel/ConfirmText", "Text");
  _noButton = &_common->Require<::UI::Button>("Panel/NoButton", "Button");
  _yesButton = &_common->Require<::UI::Button>("Panel/YesButton", "Button");
  _common->Register(c.Windows, *this);
  _common->AddButton(*_noButton, [this] { OnNoClick(); });
  _common->AddButton(*_yesButton, [this] { OnYesClick(); });
  // Keeps an open window's texts in step when the language changes; Show sets them again at each
  // opening.
  _localizationChanged =
      c.Bus.Subscribe<Localization::Signals::LocalizationChangedSignal>([this] { Localize(); });
  _inputDown = c.Bus.Subscribe<Managers::InputManager::Signals::InputKeyDownSignal>(
      [this](const Managers::InputManager::Signals::InputKeyDownSignal& s) { OnInputDown(s); });
}

// Construct does not call this, unlike the gallery's, so whoever wants the object inactive calls
// it separately.
void WallpaperConfirmWindow::Initialize() { GetGameObject().SetActive(false); }

void WallpaperConfirmWindow::Show(const std::vector<std::any>& args) {
  // Read first, so that a missing number throws before the selection, the texts or the input state
  // have changed.
  _currentWallpaper = TextForm(args, 0, "WallpaperConfirmWindow", "the wallpaper's number");
  // The gallery's selection behind it would take the pad's accept.
  for (auto* events : GetWorld().FindAll<::UI::EventSystem>()) events->ClearSelected();
  Localize();
  _common->Bus().Fire(Signals::InputWindowsSignal{true});
  // Taps and keys reach it only once it is fully there.
  _common->FadeIn(FadeInSeconds, [this] {
    _common->Group().SetInteractable(true);
    _common->Group().SetBlocksRaycasts(true);
  });
  if (_gamepadIcon) {
    _gamepadIcon->GetGamepadIconImage(*_noButton, PlayerActionTypes::Reject);
    _gamepadIcon->GetGamepadIconImage(*_yesButton, PlayerActionTypes::Accept);
  }
  auto& bus = _common->Bus();
  // Fired only where the scope's bus knows the signal; elsewhere the window opens without
  // announcing it.
  if (bus.IsDeclared<Signals::OpenWindowSignal>()) bus.Fire(Signals::OpenWindowSignal{});
}

void WallpaperConfirmWindow::Hide() { _common->Close(FadeOutSeconds); }

// May be asked before Construct: without _common the answer is false.
bool WallpaperConfirmWindow::IsShowing() const { return _common && _common->IsShowing(); }

// The keys are the prefix plus an ending, for example "ui.window.wallapapers.confirm.header", and
// must match the localization data letter for letter.
void WallpaperConfirmWindow::Localize() {
  _header->SetText(_localizationSystem->_(std::string(LocalKitPreffix) + "confirm.header"));
  _confirmText->SetText(_localizationSystem->_(std::string(LocalKitPreffix) + "confirm.inform"));
}

void WallpaperConfirmWindow::OnNoClick() { _windowManager->Hide(*this); }

void WallpaperConfirmWindow::OnYesClick() {
  int number = 0;
  const char* end = _currentWallpaper.data() + _currentWallpaper.size();
  auto [rest, error] = std::from_chars(_currentWallpaper.data(), end, number);
  // The whole text has to be consumed: "12" passes, while "12a" stops at the "a" and leaves rest
  // short of end. An empty text, or a number too large for int, is refused too.
  if (error != std::errc() || rest != end || _currentWallpaper.empty())
    _log->Error("WallpaperConfirmWindow: the wallpaper number \"" + _currentWallpaper + "\" is not a whole number");
  else
    SetWallpaperInternal(number);
  // Reached after a failed parse as well, so yes closes the window in either case.
  _windowManager->Hide(*this);
}

std::string WallpaperConfirmWindow::WallpaperPath(int number) {
  // The number goes in without padding: 7 gives a file name of "7.jpg".
  return fmt::format("Assets/AssetBundles/Wallpapers/Wallpapers_yurn/{0}.jpg", number);
}

void WallpaperConfirmWindow::SetWallpaperInternal(int number) {
  // Setting the device's wallpaper is not ours to do yet: the picture is only found.
  [[maybe_unused]] const std::string path = WallpaperPath(number);
}

void WallpaperConfirmWindow::OnInputDown(const Managers::InputManager::Signals::InputKeyDownSignal& signal) {
  // Unlike the gallery, this does not ask to be the only open window, since the gallery stays open
  // beneath it while the question is up.
  if (!signal.IsSomeWindowOpen || !GetGameObject().ActiveSelf() || !IsShowing()) return;
  if (signal.ActionType != PlayerActionTypes::Reject && signal.ActionType != PlayerActionTypes::Accept) return;
  // OnNoClick and OnYesClick play no sound themselves, so the key path fires the click here.
  _common->Bus().Fire(
      Managers::AudioManager::Signals::UIAudioPlaySignal{Managers::AudioManager::EUIAudioClip::ButtonClick});
  if (signal.ActionType == PlayerActionTypes::Reject) OnNoClick();
  else OnYesClick();
}

}  // namespace Game::UI::Windows::WallpaperConfirmWindow
