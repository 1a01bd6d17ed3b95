#pragma once
#include <memory>
#include <vector>

#include "kernel/WindowManager/IRateWindow.h"
#include "platform/core/Component.h"
#include "platform/di/IInitializable.h"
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
class Toggle;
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
namespace Game::Managers::AsyncManager {
class AsyncManager;
}
namespace Game::Managers::RateManager {
class RateManager;
}
namespace Game::UI::Windows {
class WindowCommon;
class WindowManager;
}  // namespace Game::UI::Windows

namespace Game::UI::Windows::RateWindow {

class RateStarButton;

// The rate prompt over the win window: a row of stars to choose a rating, the rate button that sends
// it (a good one also opens the game's store page) and thanks the player half a second later, and
// the later button, which asks again after the next rate level unless "do not ask again" is ticked.
class RateWindow final : public Engine::Component, public IRateWindow, public DI::IInitializable {
 public:
  static constexpr const char* LocalKitPreffyx = "ui.window.rate.";
  // The lowest rating that leads to the store page.
  static constexpr int StoreRating = 4;
  static constexpr float ThanksDelaySeconds = 0.5f;

  struct Collaborators {
    WindowManager& Windows;
    // The manager that shows the thank-you notice (the game has one: the same as Windows).
    WindowManager& GlobalWindows;
    DI::SignalBus& Bus;
    Managers::RateManager::RateManager& Rates;
    Localization::LocalizationSystem& Localization;
    Analytics::IGameAnalyticsGroup* Analytics;
    Managers::AsyncManager::AsyncManager& Async;
    Engine::LinkOpener& Links;
    const Configuration::StorePage& Store;
    Tween::TweenSystem& Tweens;
    const Engine::ITime& Time;
  };

  RateWindow();
  ~RateWindow() override;
  // Its template's parts: "Panel/Header", the stars (RateStarButton components, in display order:
  // the first is one star) below "Panel/Stars", "Panel/RateButton", "Panel/LaterButton",
  // "Panel/Never/Toggle" and "Panel/Never/Text".
  void Construct(const Collaborators& c);
  void Initialize() override;

  // No arguments are read.
  void Show(const std::vector<std::any>& args) override;
  void Hide() override;
  bool IsShowing() const override;
  void Localize();

  // The star at position k - 1 was tapped: it and the ones before it light up, the rest go out.
  void TapOnStar(int k);
  void OnRateButton();
  void OnLaterButton();

  int CurrentRate() const { return _currentRate; }
  const std::vector<RateStarButton*>& Stars() const { return _starButtons; }
  ::UI::Button& RateButton() const { return *_rateButton; }
  ::UI::Button& LaterButton() const { return *_laterButton; }
  ::UI::Toggle& NeverToggle() const { return *_neverToggle; }
  ::UI::Text& Header() const { return *_headerTextField; }
  ::UI::Text& NeverText() const { return *_neverText; }

 private:
  void OnRateWindowClosed();

  std::unique_ptr<WindowCommon> _common;
  WindowManager* _windowManager = nullptr;
  WindowManager* _globalWindowManager = nullptr;
  Managers::RateManager::RateManager* _rateManager = nullptr;
  Localization::LocalizationSystem* _localizationSystem = nullptr;
  Analytics::IGameAnalyticsGroup* _gameAnalyticsGroup = nullptr;
  Managers::AsyncManager::AsyncManager* _asyncManager = nullptr;
  Engine::LinkOpener* _links = nullptr;
  const Configuration::StorePage* _store = nullptr;
  ::UI::Text* _headerTextField = nullptr;
  ::UI::Text* _neverText = nullptr;
  ::UI::Button* _rateButton = nullptr;
  ::UI::Button* _laterButton = nullptr;
  ::UI::Toggle* _neverToggle = nullptr;
  std::vector<RateStarButton*> _starButtons;
  int _currentRate = 5;
  DI::Subscription _localizationChanged;
};

}  // namespace Game::UI::Windows::RateWindow
