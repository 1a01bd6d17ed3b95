#pragma once
#include <memory>
#include <string>
#include <vector>

#include "kernel/WindowManager/IWindow.h"
#include "platform/core/Component.h"
#include "platform/di/IInitializable.h"
#include "platform/di/Subscription.h"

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
namespace UI {
class Button;
class Text;
}  // namespace UI
namespace Game::Analytics {
class IGameAnalyticsGroup;
}
namespace Game::Localization {
class LocalizationSystem;
}
namespace Game::Managers::GameManager {
class IGameManager;
}
namespace Game::Managers::LifesManager {
class LifesManager;
}
namespace Game::Systems::CoinMarket {
class ILifeMarket;
}
namespace Game::UI {
class IUIIconLocator;
}
namespace Game::UI::Windows {
class WindowCommon;
class WindowManager;
namespace FailPromoWindow {
class IPopupOpener;
}
}  // namespace Game::UI::Windows
namespace Game::Managers::LifesManager::Signals {
struct LifesChangedSignal;
}

namespace Game::UI::Windows::BuyLifeWindow {

// The refill of every missing life at once for coins: the price, and a restore button that pays
// once and fills the lives. When the coins fall short the no-coins notice comes over it and it
// stays open. The buttons answer through the overridable operations, so a derived window's
// answers are the ones the buttons give.
class BuyLifeWindow : public Engine::Component, public IWindow, public DI::IInitializable {
 public:
  static constexpr float FadeSeconds = 0.2f;

  struct Collaborators {
    WindowManager& Windows;
    Managers::GameManager::IGameManager& GameManager;
    Managers::LifesManager::LifesManager& Lifes;
    Systems::CoinMarket::ILifeMarket& Market;
    Localization::LocalizationSystem& Localization;
    // The scene's bus: the lives' news and the click sounds.
    DI::SignalBus& Bus;
    Analytics::IGameAnalyticsGroup* Analytics;
    // None: the no-coins notice comes without its picture.
    IUIIconLocator* Icons;
    // None until the game's popup is there: a short purchase then only logs.
    FailPromoWindow::IPopupOpener* Popup;
    Tween::TweenSystem& Tweens;
    const Engine::ITime& Time;
    Engine::ILog& Log;
  };

  BuyLifeWindow();
  ~BuyLifeWindow() override;
  // Its template's parts: "Panel/Label", "Panel/Full", "Panel/Price", and the buttons
  // "Panel/RestoreButton" (with its "Label") and "Panel/CancelButton".
  void Construct(const Collaborators& c);

  void Hide() override;
  bool IsShowing() const override;
  void Initialize() override;
  // Any arguments are ignored.
  void Show(const std::vector<std::any>& args) override;
  virtual void Init();
  virtual void Localize();
  virtual void OnCancelClick();
  virtual void OnRestoreClick();
  virtual void OnLifesChanged(const Managers::LifesManager::Signals::LifesChangedSignal& signal);

  ::UI::Button& RestoreButton() const { return *_restoreButton; }
  ::UI::Text& PriceText() const { return *_priceText; }
  const std::string& KeyPrefix() const { return _localKitPreffix; }

 protected:
  // Pays for the missing lives and fills them, then hides; false (nothing taken) when the coins
  // fall short, after asking for the notice.
  bool TryRestore();
  std::string Text(const std::string& key) const;

  std::string _localKitPreffix = "ui.window.buylife.";
  std::unique_ptr<WindowCommon> _common;
  WindowManager* _windowManager = nullptr;
  Managers::GameManager::IGameManager* _gameManager = nullptr;
  Managers::LifesManager::LifesManager* _lifesManager = nullptr;
  Systems::CoinMarket::ILifeMarket* _market = nullptr;
  Localization::LocalizationSystem* _localizationSystem = nullptr;
  DI::SignalBus* _signalBus = nullptr;
  Analytics::IGameAnalyticsGroup* _gameAnalyticsGroup = nullptr;
  IUIIconLocator* _icons = nullptr;
  FailPromoWindow::IPopupOpener* _popup = nullptr;
  Engine::ILog* _log = nullptr;
  ::UI::Button *_cancelButton = nullptr, *_restoreButton = nullptr;
  ::UI::Text *_labelText = nullptr, *_fullText = nullptr, *_restoreText = nullptr, *_priceText = nullptr;
  std::shared_ptr<int> _alive = std::make_shared<int>(0);
  std::vector<DI::Subscription> _subscriptions;
};

}  // namespace Game::UI::Windows::BuyLifeWindow
