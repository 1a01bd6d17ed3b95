#pragma once
#include <memory>
#include <vector>

#include "kernel/WindowManager/IWindow.h"
#include "platform/core/Component.h"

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
namespace Game::Localization {
class LocalizationSystem;
}
namespace Game::Managers::PromoServiceManager {
class PromoServiceManager;
}
namespace Game::UI::Windows {
class WindowCommon;
class WindowManager;
}  // namespace Game::UI::Windows

namespace Game::UI::Windows::PromoGamesWindow {

class UiPromoGameLinkButton;

// The grid of other games from the promotion feed: every opening fills the authored link buttons
// with the feed's pictures and links in order and hides the buttons left over; before the feed is
// ready it leaves them as they are. No pad keys.
class PromoGamesWindow final : public Engine::Component, public IWindow {
 public:
  static constexpr const char* LocalizationPrefix = "ui.window.promo.";
  static constexpr float FadeSeconds = 0.2f;

  struct Collaborators {
    DI::SignalBus& Bus;
    Managers::PromoServiceManager::PromoServiceManager& Promo;
    WindowManager& Windows;
    Localization::LocalizationSystem& Localization;
    Engine::LinkOpener& Links;
    Tween::TweenSystem& Tweens;
    const Engine::ITime& Time;
  };

  PromoGamesWindow();
  ~PromoGamesWindow() override;
  // Its template carries its canvas group and holds "Panel/Header", "Panel/ExitButton" and the
  // link buttons (UiPromoGameLinkButton components, in display order) below "Panel/Grid".
  void Construct(const Collaborators& c);
  // Deactivates the window.
  void Initialize();

  // No arguments are read.
  void Show(const std::vector<std::any>& args) override;
  void Hide() override;
  bool IsShowing() const override;
  void OnExitClick();

  const std::vector<UiPromoGameLinkButton*>& Buttons() const { return _buttons; }
  ::UI::Button& ExitButton() const { return *_exitButton; }
  ::UI::Text& HeaderText() const { return *_headerText; }

 private:
  void Localize();

  std::unique_ptr<WindowCommon> _common;
  Managers::PromoServiceManager::PromoServiceManager* _promoServiceManager = nullptr;
  WindowManager* _windowManager = nullptr;
  Localization::LocalizationSystem* _localizationSystem = nullptr;
  ::UI::Text* _headerText = nullptr;
  ::UI::Button* _exitButton = nullptr;
  std::vector<UiPromoGameLinkButton*> _buttons;
};

}  // namespace Game::UI::Windows::PromoGamesWindow
