#pragma once
#include <memory>
#include <vector>

#include "kernel/WindowManager/IWindow.h"
#include "platform/context/IInjectable.h"
#include "platform/core/Component.h"
#include "platform/di/IInitializable.h"
#include "platform/di/Lazy.h"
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
namespace Game::UI::Windows {
class WindowCommon;
class WindowManager;
}  // namespace Game::UI::Windows

namespace Game::UI::Windows::ComingSoonWindow {

// Says that no further level is there yet, over every other window. It sits in the global canvas's
// authored interface and is injected when the canvas is made.
class ComingSoonWindow final : public Engine::Component,
                               public IWindow,
                               public DI::IInitializable,
                               public Context::IInjectable {
 public:
  static constexpr const char* LocalKitPreffyx = "ui.window.comingsoon.";

  struct Collaborators {
    WindowManager& Windows;
    DI::Lazy<Localization::LocalizationSystem> Localization;
    DI::SignalBus& Bus;
    Tween::TweenSystem& Tweens;
    const Engine::ITime& Time;
  };

  ComingSoonWindow();
  ~ComingSoonWindow() override;
  // From the canvas's scope; the window also joins that scope, whose start runs Initialize.
  void Construct(DI::Resolver& resolver) override;
  // Its parts: "Panel/Header", "Panel/Warning", "Panel/OkButton" with its "Label".
  void Construct(Collaborators c);
  // Hides the window, and sets its texts from here on (the language is chosen by then).
  void Initialize() override;

  void Show(const std::vector<std::any>& args) override;
  void Hide() override;
  bool IsShowing() const override;
  void Localize();
  void OnOkButton();

  ::UI::Text& Header() const { return *_headerText; }
  ::UI::Text& Warning() const { return *_warningText; }
  ::UI::Text& OkLabel() const { return *_okText; }

 private:
  std::unique_ptr<WindowCommon> _common;
  WindowManager* _windowManager = nullptr;
  std::unique_ptr<DI::Lazy<Localization::LocalizationSystem>> _localizationSystem;
  ::UI::Button* _okButton = nullptr;
  ::UI::Text* _okText = nullptr;
  ::UI::Text* _warningText = nullptr;
  ::UI::Text* _headerText = nullptr;
  DI::Subscription _localizationChanged;
};

}  // namespace Game::UI::Windows::ComingSoonWindow
