#pragma once
#include <memory>
#include <vector>

#include "kernel/WindowManager/IWindow.h"
#include "platform/core/Component.h"
#include "platform/di/IInitializable.h"
#include "windows/GenericPopupWindow/GenericPopupWindowParams.h"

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
class Image;
class Text;
}  // namespace UI
namespace Game::Analytics {
class IGameAnalyticsGroup;
}
namespace Game::UI::Windows {
class WindowCommon;
class WindowManager;
}  // namespace Game::UI::Windows

namespace Game::UI::Windows::GenericPopupWindow {

// A notice whose header, message, button label and picture come ready from the opener in a
// GenericPopupWindowParams, drawn over every other window, with an optional action on OK. It
// reports its visit and the time it stayed up as the record's analytics screen.
class GenericPopupWindow final : public Engine::Component, public IWindow, public DI::IInitializable {
 public:
  struct Collaborators {
    WindowManager& Windows;
    DI::SignalBus& Bus;
    Analytics::IGameAnalyticsGroup* Analytics;
    Tween::TweenSystem& Tweens;
    const Engine::ITime& Time;
  };

  GenericPopupWindow();
  ~GenericPopupWindow() override;
  // Its template's parts: "Panel/Header", "Panel/Message", "Panel/Image", "Panel/OkButton" with its
  // "Label", "Panel/CancelButton".
  void Construct(const Collaborators& c);
  void Initialize() override;

  // [0] a GenericPopupWindowParams; without it this throws, naming the window.
  void Show(const std::vector<std::any>& args) override;
  void Hide() override;
  bool IsShowing() const override;

  void OnOkButton();
  void OnCancelButton();

  const GenericPopupWindowParams& CurrentParams() const { return _currentParams; }
  ::UI::Text& Header() const { return *_headerText; }
  ::UI::Text& Message() const { return *_errorText; }
  ::UI::Text& OkLabel() const { return *_exitText; }
  ::UI::Image& Picture() const { return *_image; }

 private:
  std::unique_ptr<WindowCommon> _common;
  WindowManager* _windowManager = nullptr;
  Analytics::IGameAnalyticsGroup* _gameAnalytics = nullptr;
  ::UI::Text* _headerText = nullptr;
  ::UI::Text* _errorText = nullptr;
  ::UI::Text* _exitText = nullptr;
  ::UI::Image* _image = nullptr;
  ::UI::Button* _exitButton = nullptr;
  ::UI::Button* _cancelButton = nullptr;
  GenericPopupWindowParams _currentParams;
};

}  // namespace Game::UI::Windows::GenericPopupWindow
