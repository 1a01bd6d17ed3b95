#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "kernel/WindowManager/IWindow.h"
#include "platform/core/Component.h"
#include "platform/di/Subscription.h"

namespace DI {
class SignalBus;
}
namespace Engine {
class ITime;
}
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
namespace Game::UI {
class GamepadIcon;
}
namespace Game::Managers::InputManager::Signals {
struct InputKeyDownSignal;
}
namespace Game::UI::Windows {
class WindowCommon;
class WindowManager;
}  // namespace Game::UI::Windows

namespace Game::UI::Windows::ErrorWindow {

// A header and a message under "ui.window.error." with one OK button, which the gamepad's accept
// key also presses. It takes input only once it has faded in. Nothing hides it at start: it waits
// active, transparent and letting every touch through.
class ErrorWindow final : public Engine::Component, public IWindow {
 public:
  static constexpr const char* LocalKitPreffix = "ui.window.error.";

  struct Collaborators {
    WindowManager& Windows;
    Localization::LocalizationSystem& Localization;
    DI::SignalBus& Bus;
    GamepadIcon* Glyphs;
    Tween::TweenSystem& Tweens;
    const Engine::ITime& Time;
  };

  ErrorWindow();
  ~ErrorWindow() override;
  // Its template's parts: "Panel/Header", "Panel/Message" and "Panel/OkButton" (its glyph on the
  // child "ButtonIcon").
  void Construct(const Collaborators& c);

  // [0] the header's key suffix, [1] the message's key suffix (texts), [2] optionally the action of
  // OK. Without the two texts it throws, naming the window.
  void Show(const std::vector<std::any>& args) override;
  void Hide() override;
  bool IsShowing() const override;
  // Deactivates the window's object. Nothing calls it.
  void Initialize();

  void OnOkButton();
  void OnInputDown(const Managers::InputManager::Signals::InputKeyDownSignal& signal);

  ::UI::Text& Header() const { return *_headerText; }
  ::UI::Text& Message() const { return *_errorText; }
  ::UI::Button& OkButton() const { return *_yesButton; }

 private:
  std::unique_ptr<WindowCommon> _common;
  WindowManager* _windowManager = nullptr;
  Localization::LocalizationSystem* _localizationSystem = nullptr;
  GamepadIcon* _gamepadIcon = nullptr;
  ::UI::Text* _headerText = nullptr;
  ::UI::Text* _errorText = nullptr;
  ::UI::Button* _yesButton = nullptr;
  std::function<void()> _okCallback;
  DI::Subscription _inputDown;
};

}  // namespace Game::UI::Windows::ErrorWindow
