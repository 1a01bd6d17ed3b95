#pragma once
#include <memory>
#include <vector>

#include "kernel/WindowManager/IWindow.h"
#include "platform/core/Component.h"
#include "platform/di/IInitializable.h"
#include "platform/di/Subscription.h"
#include "rules/CoinMarket/CoinMarket.h"

namespace DI {
class SignalBus;
}
namespace Engine {
class ITime;
}
namespace Tween {
class TweenSystem;
}
namespace Game::Analytics {
class IGameAnalyticsGroup;
}
namespace Game::Localization {
class LocalizationSystem;
}
namespace Game::Managers::BoosterManager {
class BoosterManager;
}
namespace Game::UI {
class IUIIconLocator;
}
namespace Game::UI::Windows {
class WindowCommon;
class WindowManager;
struct ShopProductPanel;
}  // namespace Game::UI::Windows

namespace Game::UI::Windows::BuyBoosterWindow {

// The shop of one booster pack, as the bonus shop shows its pack; buying pays the coins and adds
// the whole pack to the boosters at once.
class BuyBoosterWindow final : public Engine::Component, public IWindow, public DI::IInitializable {
 public:
  static constexpr const char* LocalKitPreffyx = "ui.window.buybooster.";
  static constexpr float FadeSeconds = 0.2f;

  struct Collaborators {
    WindowManager& Windows;
    Systems::CoinMarket::CoinMarket& Market;
    // None: the product's picture stays as authored.
    IUIIconLocator* Icons;
    Managers::BoosterManager::BoosterManager& Boosters;
    Localization::LocalizationSystem& Localization;
    DI::SignalBus& Bus;
    Analytics::IGameAnalyticsGroup* Analytics;
    Tween::TweenSystem& Tweens;
    const Engine::ITime& Time;
  };

  BuyBoosterWindow();
  ~BuyBoosterWindow() override;
  void Construct(const Collaborators& c);
  void Initialize() override;

  void Hide() override;
  bool IsShowing() const override;
  // One argument, the BoosterType on offer. Without one, or for a type the coin market sells no
  // pack of, this throws naming the window and the type, before anything is shown.
  void Show(const std::vector<std::any>& args) override;
  void Localize();
  void OnBuyClick();
  void OnCancelClick();

  const Systems::CoinMarket::CoinBoosterProduct& Product() const { return _product; }
  const ShopProductPanel& Panel() const { return *_panel; }

 private:
  std::unique_ptr<WindowCommon> _common;
  std::unique_ptr<ShopProductPanel> _panel;
  WindowManager* _windowManager = nullptr;
  Systems::CoinMarket::CoinMarket* _coinMarket = nullptr;
  IUIIconLocator* _icons = nullptr;
  Managers::BoosterManager::BoosterManager* _boosterManager = nullptr;
  Localization::LocalizationSystem* _localizationSystem = nullptr;
  Analytics::IGameAnalyticsGroup* _gameAnalyticsGroup = nullptr;
  Systems::CoinMarket::CoinBoosterProduct _product;
  std::shared_ptr<int> _alive = std::make_shared<int>(0);
  std::vector<DI::Subscription> _subscriptions;
};

}  // namespace Game::UI::Windows::BuyBoosterWindow
