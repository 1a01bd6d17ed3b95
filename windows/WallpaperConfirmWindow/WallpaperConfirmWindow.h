#pragma once
#include <memory>
#include <string>
#include <vector>

#include "kernel/WindowManager/IWindow.h"
#include "platform/core/Component.h"
#include "platform/di/Subscription.h"

namespace DI {
class SignalBus;
}
namespace Engine {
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

namespace Game::UI::Windows::WallpaperConfirmWindow {

// Asks whether to take the chosen wallpaper. It takes taps and the pad's keys only once it has faded
// in; yes and no both close it.
class WallpaperConfirmWindow final : public Engine::Component, public IWindow {
 public:
  static constexpr const char* LocalKitPreffix = "ui.window.wallapapers.";

  struct Collaborators {
    WindowManager& Windows;
    Localization::LocalizationSystem& Localization;
    DI::SignalBus& Bus;
    GamepadIcon* Glyphs;
    Tween::TweenSystem& Tweens;
    const Engine::ITime& Time;
    Engine::ILog& Log;
  };

  WallpaperConfirmWindow();
  ~WallpaperConfirmWindow() override;
  // Its template's parts: "Panel/Header", "Panel/ConfirmText", "Panel/NoButton" and
  // "Panel/YesButton" (their glyphs on the child "ButtonIcon").
  void Construct(const Collaborators& c);
  // Deactivates the window's object.
  void Initialize();

  // [0] the wallpaper's number, kept in its text form; without it this throws, naming the window.
  void Show(const std::vector<std::any>& args) override;
  void Hide() override;
  bool IsShowing() const override;
  void Localize();

  void OnNoClick();
  // Reads the kept number (a text that is no whole number is logged as an error naming the window
  // and goes no further), then closes.
  void OnYesClick();
  void OnInputDown(const Managers::InputManager::Signals::InputKeyDownSignal& signal);

  // Where the wallpaper's picture lies in the packaged wallpapers; nothing is set from it yet.
  static std::string WallpaperPath(int number);
  void SetWallpaperInternal(int number);

  const std::string& CurrentWallpaper() const { return _currentWallpaper; }
  ::UI::Text& Header() const { return *_header; }
  ::UI::Text& ConfirmText() const { return *_confirmText; }
  ::UI::Button& NoButton() const { return *_noButton; }
  ::UI::Button& YesButton() const { return *_yesButton; }

 private:
  std::unique_ptr<WindowCommon> _common;
  WindowManager* _windowManager = nullptr;
  Localization::LocalizationSystem* _localizationSystem = nullptr;
  GamepadIcon* _gamepadIcon = nullptr;
  Engine::ILog* _log = nullptr;
  ::UI::Text* _header = nullptr;
  ::UI::Text* _confirmText = nullptr;
  ::UI::Button* _noButton = nullptr;
  ::UI::Button* _yesButton = nullptr;
  std::string _currentWallpaper;
  DI::Subscription _localizationChanged;
  DI::Subscription _inputDown;
};

}  // namespace Game::UI::Windows::WallpaperConfirmWindow
