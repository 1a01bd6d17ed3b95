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
class LinkOpener;
}  // namespace Engine
namespace Tween {
class TweenSystem;
}
namespace UI {
class Button;
class Text;
}  // namespace UI
namespace Game::Analytics {
class IGameAnalyticsGroup;
}
namespace Game::Configuration {
struct StorePage;
}
namespace Game::Localization {
class LocalizationSystem;
}
namespace Game::UI::Windows {
class WindowCommon;
class WindowManager;
}  // namespace Game::UI::Windows

namespace Game::UI::Windows::UpdateWindow {

// Says that a newer version of the game is needed, over every other window; its update button leads
// to the game's store page. It reports how long it stayed up. It sits in the global canvas's
// authored interface and is injected when the canvas is made.
class UpdateWindow final : public Engine::Component,
                           public IWindow,
                           public DI::IInitializable,
                           public Context::IInjectable {
 public:
  static constexpr const char* LocalKitPreffyx = "ui.window.updatewindow.";

  struct Collaborators {
    WindowManager& Windows;
    DI::Lazy<Localization::LocalizationSystem> Localization;
    DI::SignalBus& Bus;
    Analytics::IGameAnalyticsGroup* Analytics;
    Engine::LinkOpener& Links;
    const Configuration::StorePage& Store;
    Tween::TweenSystem& Tweens;
    const Engine::ITime& Time;
  };

  UpdateWindow();
  ~UpdateWindow() override;
  // From the canvas's scope; the window also joins that scope, whose start runs Initialize.
  void Construct(DI::Resolver& resolver) override;
  // Its parts: "Panel/Header", "Panel/Info", "Panel/UpdateButton" with its "Label", "Panel/ExitButton".
  void Construct(Collaborators c);
  // Hides the window, and sets its texts from here on (the language is chosen by then).
  void Initialize() override;

  void Show(const std::vector<std::any>& args) override;
  void Hide() override;
  bool IsShowing() const override;
  void Localize();
  void OnUpdateButton();
  void OnExitButton();

  ::UI::Text& Header() const { return *_headerText; }
  ::UI::Text& Info() const { return *_infoText; }
  ::UI::Text& UpdateLabel() const { return *_updateButtonText; }

 private:
  std::unique_ptr<WindowCommon> _common;
  WindowManager* _windowManager = nullptr;
  std::unique_ptr<DI::Lazy<Localization::LocalizationSystem>> _localizationSystem;
  Analytics::IGameAnalyticsGroup* _gameAnalyticsGroup = nullptr;
  Engine::LinkOpener* _links = nullptr;
  const Configuration::StorePage* _store = nullptr;
  ::UI::Button* _updateButton = nullptr;
  ::UI::Button* _exitButton = nullptr;
  ::UI::Text* _updateButtonText = nullptr;
  ::UI::Text* _infoText = nullptr;
  ::UI::Text* _headerText = nullptr;
  DI::Subscription _localizationChanged;
};

}  // namespace Game::UI::Windows::UpdateWindow
