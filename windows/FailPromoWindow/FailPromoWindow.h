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
namespace Game::Localization {
class LocalizationSystem;
}
namespace Game::Managers::GameManager {
class IGameManager;
}
namespace Game::Managers::SaveManager {
class ISaveManager;
}
namespace Game::Systems::CoinMarket {
class ILevelTimeMarket;
}
namespace Game::UI {
class IUIIconLocator;
}
namespace Game::UI::Windows {
class WindowCommon;
class WindowManager;
}  // namespace Game::UI::Windows

namespace Game::UI::Windows::FailPromoWindow {

class IPopupOpener;

// The offer of extra time for coins when a level's clock runs out: buying adds 30 s and play goes
// on, declining ends the level. The price grows with each attempt. Its buttons act only in play.
class FailPromoWindow final : public Engine::Component, public IWindow, public DI::IInitializable {
 public:
  static constexpr const char* LocalKitPreffyx = "ui.window.promo.";
  static constexpr float FadeSeconds = 0.2f;
  static constexpr float ExtraSeconds = 30.0f;
  static constexpr const char* NoGemsSprite = "DedozNoGems";

  struct Collaborators {
    WindowManager& Windows;
    Managers::GameManager::IGameManager& GameManager;
    // The level's bus, where the bought time is announced.
    DI::SignalBus& Bus;
    Systems::CoinMarket::ILevelTimeMarket& Market;
    Managers::SaveManager::ISaveManager& SaveManager;
    Localization::LocalizationSystem& Localization;
    IUIIconLocator& Icons;
    // None until the game's popup is there: a short purchase then only logs.
    IPopupOpener* Popup;
    Tween::TweenSystem& Tweens;
    const Engine::ITime& Time;
    Engine::ILog& Log;
  };

  FailPromoWindow();
  ~FailPromoWindow() override;
  // Its template's parts: "Panel/Header", "Panel/Level", "Panel/Price", "Panel/Buy", and the buttons
  // "Panel/PromoButton" (with its "Label") and "Panel/CloseButton".
  void Construct(const Collaborators& c);
  void Initialize() override;

  // One argument, the attempt number (an int of at least 1); anything else refuses to open.
  void Show(const std::vector<std::any>& args) override;
  void Hide() override;
  bool IsShowing() const override;
  void Localize();

  void OnPromoClick();
  void OnCloseClick();

  int TryCount() const { return _tryCount; }
  ::UI::Text& PriceText() const { return *_priceTextField; }
  ::UI::Text& LevelText() const { return *_textLevel; }

 private:
  std::string LevelLine() const;
  bool InPlay() const;

  std::unique_ptr<WindowCommon> _common;
  WindowManager* _windowManager = nullptr;
  Managers::GameManager::IGameManager* _gameManager = nullptr;
  DI::SignalBus* _signalBus = nullptr;
  Systems::CoinMarket::ILevelTimeMarket* _market = nullptr;
  Managers::SaveManager::ISaveManager* _saveManager = nullptr;
  Localization::LocalizationSystem* _localizationSystem = nullptr;
  IUIIconLocator* _icons = nullptr;
  IPopupOpener* _popup = nullptr;
  Engine::ILog* _log = nullptr;
  ::UI::Button *_promoButton = nullptr, *_closeButton = nullptr;
  ::UI::Text *_header = nullptr, *_button = nullptr, *_textLevel = nullptr, *_priceTextField = nullptr, *_buy = nullptr;
  int _tryCount = 0;
  std::shared_ptr<FailPromoWindow*> _alive;
  std::vector<DI::Subscription> _subscriptions;
};

}  // namespace Game::UI::Windows::FailPromoWindow
