#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "kernel/BonusManager/BonusType.h"
#include "kernel/WindowManager/IWindow.h"
#include "platform/core/Component.h"
#include "platform/di/IInitializable.h"
#include "platform/di/Subscription.h"
#include "rules/CoinMarket/CoinMarket.h"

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
namespace Game::Analytics {
class IGameAnalyticsGroup;
}
namespace Game::FX {
class IFXDroppableItemManager;
}
namespace Game::Localization {
class LocalizationSystem;
}
namespace Game::Managers::BonusManager {
class BonusManager;
}
namespace Game::UI {
class IUIIconLocator;
}
namespace Game::UI::Windows {
class WindowCommon;
class WindowManager;
struct ShopProductPanel;
}  // namespace Game::UI::Windows

namespace Game::UI::Windows::BuyBonusWindow {

// The shop of one bonus pack: its picture, pack size, price, name and description. Buying pays the
// coins, and the pack's icons fly from the picture to the level's bonus bar, one bonus granted as
// each lands; the window closes at once.
class BuyBonusWindow final : public Engine::Component, public IWindow, public DI::IInitializable {
 public:
  static constexpr const char* LocalKitPreffyx = "ui.window.buybonus.";
  static constexpr float FadeSeconds = 0.2f;

  struct Collaborators {
    WindowManager& Windows;
    Systems::CoinMarket::CoinMarket& Market;
    // None: the product's picture stays as authored.
    IUIIconLocator* Icons;
    Managers::BonusManager::BonusManager& Bonuses;
    Localization::LocalizationSystem& Localization;
    DI::SignalBus& Bus;
    // Asked when a pack is bought: the flights may come after the window. None: the pack is granted
    // at once.
    std::function<FX::IFXDroppableItemManager*()> DroppableItems;
    Analytics::IGameAnalyticsGroup* Analytics;
    Tween::TweenSystem& Tweens;
    const Engine::ITime& Time;
    Engine::ILog& Log;
  };

  BuyBonusWindow();
  ~BuyBonusWindow() override;
  void Construct(const Collaborators& c);
  void Initialize() override;

  void Hide() override;
  bool IsShowing() const override;
  // One argument, the BonusType on offer. Without one, or for a type the coin market sells no pack
  // of, this throws naming the window and the type, before anything is shown.
  void Show(const std::vector<std::any>& args) override;
  void Localize();
  void OnBuyClick();
  void OnCancelClick();
  // The scene goes: the icons still flying are granted now (at the start of a scene switch, or at
  // the latest as the window goes).
  void OnSceneEnd();

  const Systems::CoinMarket::CoinBonusProduct& Product() const { return _product; }
  const ShopProductPanel& Panel() const { return *_panel; }

 private:
  // The bonuses of one bought pack still in the air.
  struct Flight {
    Managers::BonusManager::BonusManager* Bonuses;
    Managers::BonusManager::BonusType Type;
    int Left;
  };

  std::unique_ptr<WindowCommon> _common;
  std::unique_ptr<ShopProductPanel> _panel;
  WindowManager* _windowManager = nullptr;
  Systems::CoinMarket::CoinMarket* _coinMarket = nullptr;
  IUIIconLocator* _icons = nullptr;
  Managers::BonusManager::BonusManager* _bonusManager = nullptr;
  Localization::LocalizationSystem* _localizationSystem = nullptr;
  DI::SignalBus* _signalBus = nullptr;
  std::function<FX::IFXDroppableItemManager*()> _droppableItems;
  Analytics::IGameAnalyticsGroup* _gameAnalyticsGroup = nullptr;
  Engine::ILog* _log = nullptr;
  Systems::CoinMarket::CoinBonusProduct _product;
  std::vector<std::shared_ptr<Flight>> _flights;
  std::shared_ptr<int> _alive = std::make_shared<int>(0);
  std::vector<DI::Subscription> _subscriptions;
};

}  // namespace Game::UI::Windows::BuyBonusWindow
