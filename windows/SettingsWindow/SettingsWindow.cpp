/*
 * Runs the settings window as a live editor: Show copies the stored settings into a snapshot and
 * then into the controls, and the controls' listeners write changes straight back to the audio and
 * screen settings. Saving therefore just hides the window, while cancelling also writes the
 * snapshot back. Construct has to come first, since it finds the controls that the other methods
 * use; Initialize then hides the window until Show. Gamepad keys arrive as bus signals and lead to
 * the same two click handlers as the buttons.
 */
#include "windows/SettingsWindow/SettingsWindow.h"

#include <algorithm>
#include <string>

#include "frame/Audio/AudioSettings.h"
#include "frame/Audio/Signals/UIAudioPlaySignal.h"
#include "frame/Cameras/ScreenSettings.h"
#include "frame/Gamepad/ControllSettings.h"
#include "frame/Gamepad/PlayerActionTypes.h"
#include "hud/GamepadIcon/GamepadIcon.h"
#include "frame/Input/Signals/InputKeyDownSignal.h"
#include "frame/Localization/LocalizationSystem.h"
#include "frame/Localization/Signals/LocalizationChangedSignal.h"
#include "kernel/WindowManager/Signals/InputWindowsSignal.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "services/Analytics/AnalyticsEnums.h"
#include "windows/WindowManager/WindowCommon.h"
#include "windows/WindowManager/WindowManager.h"

namespace Game::UI::Windows::SettingsWindow {

using Managers::GamepadInputManager::PlayerActionTypes;

namespace {
constexpr float FadeSeconds = 0.4f;
// The rows' rectangle keeps this much of its authored height once the hidden rows are gone.
constexpr float ContentHeight = 0.8f;

// Brings a stored volume into 0..100: 150 becomes 100, -5 becomes 0, 40 stays.
float Volume(float stored) { return std::clamp(stored, 0.0f, 100.0f); }
}  // namespace

// Defined here, where WindowCommon is a complete type; the header only declares it, and the
// unique_ptr could not delete it there.
SettingsWindow::SettingsWindow() = default;
SettingsWindow::~SettingsWindow() = default;

void SettingsWindow::Construct(const Collaborators& c) {
  _windowManager = &c.Windows;
  _localizationSystem = &c.Localization;
  _audioSettings = &c.Audio;
  _analytics = c.Analytics;
  _screenSettings = &c.Screen;
  _controllSettings = &c.Controlls;
  _gamepadIcon = c.Gamepad;
  // Made before the lookups, the registration and the listeners below, which all go through it.
  _common = std::make_unique<WindowCommon>(GetGameObject(), c.Tweens, c.Bus, c.Time);
  auto& w = *_common;
  _headerText = &w.Require<::UI::Text>("Panel/Header", "Text");
  auto& cancel = w.Require<::UI::Button>("Panel/CancelButton", "Button");
  auto& save = w.Require<::UI::Button>("Panel/SaveButton", "Button");
  _cancelButton = &cancel;
  _saveButton = &save;
  _content = &w.Require<::UI::RectTransform>("Panel/Content", "RectTransform");
  _musicText = &w.Require<::UI::Text>("Panel/Content/Music/Text", "Text");
  _musicSlider = &w.Require<::UI::Slider>("Panel/Content/Music/Slider", "Slider");
  _sfxText = &w.Require<::UI::Text>("Panel/Content/Sfx/Text", "Text");
  _sfxSlider = &w.Require<::UI::Slider>("Panel/Content/Sfx/Slider", "Slider");
  _soundOnText = &w.Require<::UI::Text>("Panel/Content/SoundOn/Text", "Text");
  _soundOnToggle = &w.Require<::UI::Toggle>("Panel/Content/SoundOn/Toggle", "Toggle");
  _fullscreenText = &w.Require<::UI::Text>("Panel/Content/Fullscreen/Text", "Text");
  _fullscreenToggle = &w.Require<::UI::Toggle>("Panel/Content/Fullscreen/Toggle", "Toggle");
  _cursorText = &w.Require<::UI::Text>("Panel/Content/Cursor/Text", "Text");
  _cursorToggle = &w.Require<::UI::Toggle>("Panel/Content/Cursor/Toggle", "Toggle");
  _gamepadText = &w.Require<::UI::Text>("Panel/Content/Gamepad/Text", "Text");
  _gamepadToggle = &w.Require<::UI::Toggle>("Panel/Content/Gamepad/Toggle", "Toggle");
  _fullscreen = w.FindPath("Panel/Content/Fullscreen");
  _cursor = w.FindPath("Panel/Content/Cursor");
  _gamepad = w.FindPath("Panel/Content/Gamepad");

  w.Register(c.Windows, *this);
  w.AddButton(cancel, [this] { OnCancelClick(); });
  w.AddButton(save, [this] { OnOkClick(); });
  // One switch drives both flags, so music and sound effects go on and off together.
  w.Keep(_soundOnToggle->AddListener([this](bool on) {
    _audioSettings->SetMusicEnabled(on);
    _audioSettings->SetSoundEnabled(on);
    ClickSound();
  }));
  w.Keep(_fullscreenToggle->AddListener([this](bool on) {
    _screenSettings->SetFullscreen(on);
    ClickSound();
  }));
  // The toggle asks for the system cursor while the setting stores the custom one, hence the
  // negation here, in Show and in OnCancelClick.
  w.Keep(_cursorToggle->AddListener([this](bool systemCursor) {
    _screenSettings->SetCustomCursor(!systemCursor);
    ClickSound();
  }));
  // The gamepad row only shows the flag.
  w.Keep(_musicSlider->AddListener([this](float value) { _audioSettings->SetMusicVolume(value * 100); }));
  // The sliders work on a 0..1 scale and the settings on 0..100, so 0.35 is stored as 35. Unlike
  // the toggles, they make no click sound.
  w.Keep(_sfxSlider->AddListener([this](float value) { _audioSettings->SetSoundVolume(value * 100); }));
  _subscriptions.push_back(c.Bus.Subscribe<Localization::Signals::LocalizationChangedSignal>([this] { Localize(); }));
  Localize();
  _subscriptions.push_back(c.Bus.Subscribe<Managers::InputManager::Signals::InputKeyDownSignal>(
      [this](const Managers::InputManager::Signals::InputKeyDownSignal& s) { OnInputDown(s); }));
}

void SettingsWindow::Initialize() {
  GetGameObject().SetActive(false);
  for (auto* row : {_gamepad, _cursor, _fullscreen}) row->SetActive(false);
  // The height shrinks by a fifth whatever the anchors add to it, once, however often the scopes
  // initialise the window; the width stays.
  if (_contentShrunk) return;
  _contentShrunk = true;
  const Engine::Vec2 size = _content->SizeDelta();
  // Size is the full height and SizeDelta the part the anchors do not give: with a delta of -100
  // and a height of 500, the delta becomes -200 and the height 400. Scaling the delta itself would
  // miss that target.
  _content->SetSizeDelta({size.x, size.y - (1 - ContentHeight) * _content->Size().y});
}

void SettingsWindow::Show(const std::vector<std::any>&) {
  _common->ScreenVisit(_analytics, Analytics::EScreenType::Settings);
  _common->Open(FadeSeconds);

  const auto& audio = *_audioSettings;
  // Taken before any control moves, because the handlers write to the same settings. The values
  // follow the field order of Settings; SoundEnable is true only when both music and sound are on.
  _lastSettings = {Volume(audio.MusicVolume()),
                   Volume(audio.SoundVolume()),
                   _screenSettings->Fullscreen(),
                   audio.MusicEnabled() && audio.SoundEnabled(),
                   !_screenSettings->CustomCursor(),
                   _controllSettings->Gamepad()};
  // Each control whose value changes runs its handler and so applies what it shows.
  _soundOnToggle->SetIsOn(_lastSettings.SoundEnable);
  _fullscreenToggle->SetIsOn(_lastSettings.Fullscreen);
  _cursorToggle->SetIsOn(_lastSettings.SystemCursor);
  _musicSlider->SetValue(_lastSettings.MusicVolume / 100);
  _sfxSlider->SetValue(_lastSettings.SoundVolume / 100);
  _gamepadToggle->SetIsOn(_lastSettings.Gamepad);
  // Music on and sound off (or the reverse) shows as off, and off it goes, whatever the switch
  // showed before: no control of the game makes such a state.
  if (audio.MusicEnabled() != audio.SoundEnabled()) {
    _audioSettings->SetMusicEnabled(false);
    _audioSettings->SetSoundEnabled(false);
  }
  // A stored volume outside 0..100 (a damaged save) is stored back as shown.
  if (audio.MusicVolume() != _lastSettings.MusicVolume) _audioSettings->SetMusicVolume(_lastSettings.MusicVolume);
  // Needed where the slider did not move: with 150 stored and the slider already at 1, the clamped
  // 100 gives 1 again, no handler runs, and this line writes the 100.
  if (audio.SoundVolume() != _lastSettings.SoundVolume) _audioSettings->SetSoundVolume(_lastSettings.SoundVolume);

  FocusMusic();
  // The icon helper is optional. The actions shown must match the ones OnInputDown handles: Reject
  // cancels, Square saves.
  if (_gamepadIcon) {
    _gamepadIcon->GetGamepadIconImage(*_cancelButton, PlayerActionTypes::Reject);
    _gamepadIcon->GetGamepadIconImage(*_saveButton, PlayerActionTypes::Square);
  }
  _common->Bus().Fire(Signals::InputWindowsSignal{true});
}

void SettingsWindow::Hide() {
  // The time on screen is reported from the callback handed to Close, and only if the object is
  // still active then.
  _common->Close(FadeSeconds, [this] {
    if (GetGameObject().ActiveSelf()) _common->ScreenSpentTime(_analytics, Analytics::EScreenType::Settings);
  });
}

bool SettingsWindow::IsShowing() const { return _common && _common->IsShowing(); }

// Restores from the snapshot made by Show, not from the controls, which are left as they stand
// until the next Show. Volumes come back clamped, and the one sound flag goes to music and sound
// alike.
void SettingsWindow::OnCancelClick() {
  _windowManager->Hide(*this);
  const Settings& s = _lastSettings;
  _audioSettings->SetMusicVolume(s.MusicVolume);
  _audioSettings->SetSoundVolume(s.SoundVolume);
  _screenSettings->SetFullscreen(s.Fullscreen);
  _audioSettings->SetMusicEnabled(s.SoundEnable);
  _audioSettings->SetSoundEnabled(s.SoundEnable);
  _screenSettings->SetCustomCursor(!s.SystemCursor);
  _controllSettings->SetGamepad(s.Gamepad);
}

void SettingsWindow::OnOkClick() { _windowManager->Hide(*this); }

void SettingsWindow::OnInputDown(const Managers::InputManager::Signals::InputKeyDownSignal& signal) {
  if (!GetGameObject().ActiveSelf()) return;
  // Runs before the IsSomeWindowOpen test, so a key press with nothing selected puts the selection
  // on the music slider even when the signal says no window is open.
  if (!HasFocus()) FocusMusic();
  if (!signal.IsSomeWindowOpen) return;
  switch (signal.ActionType) {
    case PlayerActionTypes::Reject:
      ClickSound();
      OnCancelClick();
      break;
    case PlayerActionTypes::Square:
      ClickSound();
      OnOkClick();
      break;
    case PlayerActionTypes::Accept:
    case PlayerActionTypes::Up:
    case PlayerActionTypes::Down: ClickSound(); break;
    default: break;
  }
}

void SettingsWindow::Localize() {
  const std::string prefix = LocalKitPreffix;
  const std::pair<::UI::Text*, const char*> texts[] = {
      {_headerText, "header"},         {_musicText, "music"},   {_sfxText, "sfx"},        {_soundOnText, "soundon"},
      {_fullscreenText, "fullscreen"}, {_cursorText, "cursor"}, {_gamepadText, "gamepad"}};
  // Prefix and key are simply joined: "music" is looked up as "ui.window.settings.music".
  for (const auto& [text, key] : texts) text->SetText(_localizationSystem->_(prefix + key));
}

void SettingsWindow::ClickSound() {
  _common->Bus().Fire(
      Managers::AudioManager::Signals::UIAudioPlaySignal{Managers::AudioManager::EUIAudioClip::ButtonClick});
}

// Selects on the first enabled event system and stops; with none enabled nothing happens. HasFocus
// walks them the same way, so both deal with the same one.
void SettingsWindow::FocusMusic() {
  for (auto* events : GetWorld().FindAll<::UI::EventSystem>())
    if (events->Enabled()) {
      events->SetSelected(&_musicSlider->GetGameObject());
      return;
    }
}

bool SettingsWindow::HasFocus() const {
  for (auto* events : GetWorld().FindAll<::UI::EventSystem>())
    if (events->Enabled()) return events->CurrentSelected() != nullptr;
  return false;
}

}  // namespace Game::UI::Windows::SettingsWindow
