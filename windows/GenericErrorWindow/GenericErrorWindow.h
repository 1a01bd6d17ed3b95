#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "kernel/WindowManager/IWindow.h"
#include "platform/core/Component.h"
#include "platform/di/IInitializable.h"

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
namespace Game::UI::Windows {
class WindowCommon;
class WindowManager;
}  // namespace Game::UI::Windows

namespace Game::UI::Windows::GenericErrorWindow {

// An error whose button label and message come from the opener as text keys (the lack of free
// space, for one), drawn over every other window, with an optional action on OK; the cancel
// button only closes it.
class GenericErrorWindow final : public Engine::Component, public IWindow, public DI::IInitializable {
 public:
  struct Collaborators {
    WindowManager& Windows;
    Localization::LocalizationSystem& Localization;
    DI::SignalBus& Bus;
    Tween::TweenSystem& Tweens;
    const Engine::ITime& Time;
  };

  GenericErrorWindow();
  ~GenericErrorWindow() override;
  // Its template's parts: "Panel/Message", "Panel/OkButton" with its "Label", "Panel/CancelButton".
  void Construct(const Collaborators& c);
  void Initialize() override;

  // [0] the OK label's key, [1] the message's key (texts), [2] optionally the action of OK. Without
  // the two texts it throws, naming the window.
  void Show(const std::vector<std::any>& args) override;
  void Hide() override;
  bool IsShowing() const override;

  void OnOkButton();
  void OnCancelButton();

  ::UI::Text& Message() const { return *_errorText; }
  ::UI::Text& OkLabel() const { return *_exitText; }

 private:
  std::unique_ptr<WindowCommon> _common;
  WindowManager* _windowManager = nullptr;
  Localization::LocalizationSystem* _localizationSystem = nullptr;
  ::UI::Button* _exitButton = nullptr;
  ::UI::Button* _cancelButton = nullptr;
  ::UI::Text* _exitText = nullptr;
  ::UI::Text* _errorText = nullptr;
  std::function<void()> _okCallback;
};

}  // namespace Game::UI::Windows::GenericErrorWindow
