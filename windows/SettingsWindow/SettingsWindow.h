#pragma once
#include <memory>
#include <vector>

#include "kernel/WindowManager/IWindow.h"
#include "platform/core/Component.h"
#include "platform/di/IInitializable.h"
#include "platform/di/Subscription.h"

namespace DI {
class SignalBus;
}
namespace Engine {
class GameObject;
class ITime;
}  // namespace Engine
namespace Tween {
class TweenSystem;
}
namespace UI {
class Button;
class RectTransform;
class Slider;
class Text;
class Toggle;
}  // namespace UI
namespace Game::Analytics {
class IGameAnalyticsGroup;
}
namespace Game::Localization {
class LocalizationSystem;
}
namespace Game::Managers::AudioManager {
class AudioSettings;
}
namespace Game::UserSettings {
class ControllSettings;
class ScreenSettings;
}  // namespace Game::UserSettings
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

namespace Game::UI::Windows::SettingsWindow {

// The player's settings: the music and sound volumes and the sound switch (full screen, the cursor
// and the gamepad have rows too, kept hidden: those are switched on the command line). Every change
// applies and is stored at once; save only closes, cancel closes and puts back what the settings
// were when the window opened.
class SettingsWindow final : public Engine::Component, public IWindow, public DI::IInitializable {
 public:
  static constexpr const char* LocalKitPreffix = "ui.window.settings.";

  // What the settings were at the last Show; volumes 0 to 100.
  struct Settings {
    float MusicVolume = 0;
    float SoundVolume = 0;
    bool Fullscreen = false;
    bool SoundEnable = false;
    bool SystemCursor = false;
    bool Gamepad = false;
  };

  struct Collaborators {
    WindowManager& Windows;
    Localization::LocalizationSystem& Localization;
    DI::SignalBus& Bus;
    Managers::AudioManager::AudioSettings& Audio;
    Analytics::IGameAnalyticsGroup* Analytics;
    UserSettings::ScreenSettings& Screen;
    UserSettings::ControllSettings& Controlls;
    Tween::TweenSystem& Tweens;
    const Engine::ITime& Time;
    GamepadIcon* Gamepad = nullptr;
  };

  SettingsWindow();
  ~SettingsWindow() override;
  // Its template's parts: "Panel/Header", "Panel/CancelButton", "Panel/SaveButton", and under
  // "Panel/Content" the rows "Music" and "Sfx" (a "Text" and a "Slider"), "SoundOn", "Fullscreen",
  // "Cursor" and "Gamepad" (a "Text" and a "Toggle").
  void Construct(const Collaborators& c);

  void Show(const std::vector<std::any>& args) override;
  void Hide() override;
  bool IsShowing() const override;
  void Initialize() override;
  void Localize();

  void OnCancelClick();
  void OnOkClick();
  void OnInputDown(const Managers::InputManager::Signals::InputKeyDownSignal& signal);

  const Settings& LastSettings() const { return _lastSettings; }
  ::UI::Slider& MusicSlider() const { return *_musicSlider; }
  ::UI::Slider& SfxSlider() const { return *_sfxSlider; }
  ::UI::Toggle& SoundOnToggle() const { return *_soundOnToggle; }
  ::UI::Toggle& FullscreenToggle() const { return *_fullscreenToggle; }
  ::UI::Toggle& CursorToggle() const { return *_cursorToggle; }
  ::UI::Toggle& GamepadToggle() const { return *_gamepadToggle; }

 private:
  void ClickSound();
  // Gives the music slider the focus of the scene's event system.
  void FocusMusic();
  bool HasFocus() const;

  std::unique_ptr<WindowCommon> _common;
  WindowManager* _windowManager = nullptr;
  Localization::LocalizationSystem* _localizationSystem = nullptr;
  Managers::AudioManager::AudioSettings* _audioSettings = nullptr;
  Analytics::IGameAnalyticsGroup* _analytics = nullptr;
  UserSettings::ScreenSettings* _screenSettings = nullptr;
  UserSettings::ControllSettings* _controllSettings = nullptr;
  ::UI::Text *_headerText = nullptr, *_musicText = nullptr, *_sfxText = nullptr, *_soundOnText = nullptr,
             *_fullscreenText = nullptr, *_cursorText = nullptr, *_gamepadText = nullptr;
  ::UI::Slider *_musicSlider = nullptr, *_sfxSlider = nullptr;
  ::UI::Toggle *_soundOnToggle = nullptr, *_fullscreenToggle = nullptr, *_cursorToggle = nullptr,
               *_gamepadToggle = nullptr;
  Engine::GameObject *_fullscreen = nullptr, *_cursor = nullptr, *_gamepad = nullptr;
  ::UI::RectTransform* _content = nullptr;
  GamepadIcon* _gamepadIcon = nullptr;
  ::UI::Button *_cancelButton = nullptr, *_saveButton = nullptr;
  bool _contentShrunk = false;
  Settings _lastSettings;
  std::vector<DI::Subscription> _subscriptions;
};

}  // namespace Game::UI::Windows::SettingsWindow
