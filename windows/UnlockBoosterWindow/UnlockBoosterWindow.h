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
namespace Game::Localization {
class LocalizationSystem;
}
namespace Game::UI {
class IUIIconLocator;
}
namespace Game::UI::Windows {
class WindowCommon;
class WindowManager;
}  // namespace Game::UI::Windows

namespace Game::UI::Windows::UnlockBoosterWindow {

// The news that a booster can be taken now: its picture, name and description (the booster shop's
// texts) under a fixed header; its get button only closes it.
class UnlockBoosterWindow final : public Engine::Component, public IWindow, public DI::IInitializable {
 public:
  static constexpr const char* LocalKitPreffix = "ui.window.unlockbooster.";
  static constexpr float FadeSeconds = 0.2f;

  struct Collaborators {
    WindowManager& Windows;
    Localization::LocalizationSystem& Localization;
    DI::SignalBus& Bus;
    // None: the product's picture stays as authored.
    IUIIconLocator* Icons;
    Tween::TweenSystem& Tweens;
    const Engine::ITime& Time;
  };

  UnlockBoosterWindow();
  ~UnlockBoosterWindow() override;
  // Its template's parts: "Panel/Header", "Panel/Icon" (an Image), "Panel/Label",
  // "Panel/Description" and the button "Panel/GetButton" with its "Label".
  void Construct(const Collaborators& c);

  // One argument, the BoosterType; without one this throws naming the window, before anything shows.
  void Show(const std::vector<std::any>& args) override;
  void Hide() override;
  bool IsShowing() const override;
  void Initialize() override;
  void Localize();
  void OnGetClick();

  ::UI::Image& BoosterImage() const { return *_boosterImage; }
  ::UI::Text& Label() const { return *_label; }
  ::UI::Text& Description() const { return *_description; }

 private:
  std::unique_ptr<WindowCommon> _common;
  WindowManager* _windowManager = nullptr;
  Localization::LocalizationSystem* _localizationSystem = nullptr;
  IUIIconLocator* _icons = nullptr;
  ::UI::Button* _getButton = nullptr;
  ::UI::Image* _boosterImage = nullptr;
  ::UI::Text *_label = nullptr, *_description = nullptr, *_header = nullptr, *_getText = nullptr;
  std::shared_ptr<int> _alive = std::make_shared<int>(0);
  std::vector<DI::Subscription> _subscriptions;
};

}  // namespace Game::UI::Windows::UnlockBoosterWindow
