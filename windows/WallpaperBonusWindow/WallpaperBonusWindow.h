#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "kernel/WindowManager/IWindow.h"
#include "platform/core/Component.h"
#include "platform/di/Subscription.h"

namespace DI {
class SignalBus;
}
namespace Engine {
class GameObject;
class ILog;
class ITime;
}  // namespace Engine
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
namespace Game::UI::Windows::Signals {
struct ChangeCurrentWallpaperSignal;
}

namespace Game::UI::Windows::WallpaperBonusWindow {

class WallpaperButton;

// The wallpaper gallery: its wallpapers, a frame on the chosen one, exit and yes. Yes asks for
// confirmation over the gallery, which stays open beneath. The pad's keys act only while the gallery
// is the one open window, and a key pressed with nothing selected gives the gamepad its focus back.
class WallpaperBonusWindow final : public Engine::Component, public IWindow {
 public:
  static constexpr const char* LocalizationPrefix = "ui.window.wallapapers.";

  struct Collaborators {
    DI::SignalBus& Bus;
    WindowManager& Windows;
    Localization::LocalizationSystem& Localization;
    GamepadIcon* Glyphs;
    Tween::TweenSystem& Tweens;
    const Engine::ITime& Time;
    Engine::ILog& Log;
  };

  WallpaperBonusWindow();
  ~WallpaperBonusWindow() override;
  // Its template's parts: "Panel/Header", "Panel/ExitButton" and "Panel/YesButton" (their glyphs on
  // the child "ButtonIcon"), and below "Panel/Wallpapers" the WallpaperButtons and the "Frame" beside them, the
  // first of which is chosen at the start. Ends with Initialize.
  void Construct(const Collaborators& c);
  // The chosen number becomes 0; hidden from here on.
  void Initialize();

  // No arguments are read.
  void Show(const std::vector<std::any>& args) override;
  void Hide() override;
  bool IsShowing() const override;

  void OnChangeCurrentWallpaper(const Signals::ChangeCurrentWallpaperSignal& signal);
  void OnInputDown(const Managers::InputManager::Signals::InputKeyDownSignal& signal);
  void OnExitClick();
  void OnYesClick();

  int32_t CurrentWallpaperNumber() const { return _currentWallpaperNumber; }
  ::UI::Button* CurrentWallpaper() const { return _currentWallpaper; }
  const std::vector<WallpaperButton*>& Wallpapers() const { return _wallpapers; }
  Engine::GameObject& Frame() const { return *_wallpaperTargetTransform; }
  ::UI::Text& Header() const { return *_headerText; }
  ::UI::Button& ExitButton() const { return *_exitButton; }
  ::UI::Button& YesButton() const { return *_yesButton; }

 private:
  bool IsOnlyOpenWindow() const;
  void SelectCurrentWallpaper();

  std::unique_ptr<WindowCommon> _common;
  WindowManager* _windowManager = nullptr;
  Localization::LocalizationSystem* _localizationSystem = nullptr;
  GamepadIcon* _gamepadIcon = nullptr;
  Engine::ILog* _log = nullptr;
  ::UI::Text* _headerText = nullptr;
  ::UI::Button* _exitButton = nullptr;
  ::UI::Button* _yesButton = nullptr;
  Engine::GameObject* _wallpaperTargetTransform = nullptr;
  std::vector<WallpaperButton*> _wallpapers;
  ::UI::Button* _currentWallpaper = nullptr;
  int32_t _currentWallpaperNumber = 0;
  DI::Subscription _wallpaperChanged;
  DI::Subscription _inputDown;
};

}  // namespace Game::UI::Windows::WallpaperBonusWindow
