/*
 * Offers extra level time for coins. Show takes the attempt number, keeps it in _tryCount and
 * displays the market's price for it; OnPromoClick buys with that same number. A successful
 * purchase hides the window and announces the added seconds on the level's bus, while a failed one
 * leaves the offer open under a popup. Closing it ends the level with GameOver. Both buttons do
 * nothing outside the Gameplay state.
 */
#include "windows/FailPromoWindow/FailPromoWindow.h"

#include <fmt/format.h>

#include <stdexcept>
#include <string>

#include "frame/Localization/LocalizationSystem.h"
#include "frame/Localization/Signals/LocalizationChangedSignal.h"
#include "kernel/GameManager/IGameManager.h"
#include "kernel/UIIconLocator/IUIIconLocator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "rules/CoinMarket/ILifeMarket.h"
#include "rules/TimeManager/Signals/IncreaseLevelTimeSignal.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"
#include "windows/FailPromoWindow/IPopupOpener.h"
#include "windows/FailPromoWindow/NoGemsPopup.h"
#include "windows/WindowManager/WindowCommon.h"
#include "windows/WindowManager/WindowManager.h"

namespace Game::UI::Windows::FailPromoWindow {

using Managers::GameManager::GameState;

FailPromoWindow::FailPromoWindow() = default;
FailPromoWindow::~FailPromoWindow() = default;

void FailPromoWindow::Construct(const Collaborators& c) {
  _windowManager = &c.Windows;
  _gameManager = &c.GameManager;
  _signalBus = &c.Bus;
  _market = &c.Market;
  _saveManager = &c.SaveManager;
  _localizationSystem = &c.Localization;
  _icons = &c.Icons;
  _popup = c.Popup;
  _log = &c.Log;
  // The window holds the sole lasting reference. The popup code gets a weak one and merely tests
  // whether it has expired, so a picture arriving after the window is destroyed opens nothing.
  _alive = std::make_shared<FailPromoWindow*>(this);
  _common = std::make_unique<WindowCommon>(GetGameObject(), c.Tweens, c.Bus, c.Time);
  _header = &_common->Require<::UI::Text>("Panel/Header", "Text");
  _textLevel = &_common->Require<::UI::Text>("Panel/Level", "Text");
  _priceTextField = &_common->Require<::UI::Text>("Panel/Price", "Text");
  _buy = &_common->Require<::UI::Text>("Panel/Buy", "Text");
  _promoButton = &_common->Require<::UI::Button>("Panel/PromoButton", "Button");
  _button = &_common->Require<::UI::Text>("Panel/PromoButton/Label", "Text");
  _closeButton = &_common->Require<::UI::Button>("Panel/CloseButton", "Button");
  _common->Register(c.Windows, *this);
  _common->AddButton(*_promoButton, [this] { OnPromoClick(); });
  _common->AddButton(*_closeButton, [this] { OnCloseClick(); });
  _subscriptions.push_back(c.Bus.Subscribe<Localization::Signals::LocalizationChangedSignal>([this] { Localize(); }));
  // Needs the header, level, buy and button texts found above.
  Localize();
}

void FailPromoWindow::Initialize() { GetGameObject().SetActive(false); }

// The stored level counts from 0 and the player's from 1: a stored 4 is shown as 5. Without an
// active profile the line shows level 1.
std::string FailPromoWindow::LevelLine() const {
  auto* storage = _saveManager->GetActiveStorage();
  const int level = storage ? storage->GetCurrentLevel() + 1 : 1;
  return _localizationSystem->_(std::string(LocalKitPreffyx) + "level", {fmt::format("{0}", level)});
}

// Runs on a language change even while the window is hidden. The price is left out because it is a
// bare number with no words to translate.
void FailPromoWindow::Localize() {
  auto& loc = *_localizationSystem;
  const std::string prefix = LocalKitPreffyx;
  _header->SetText(loc._(prefix + "header"));
  _button->SetText(loc._(prefix + "button"));
  _textLevel->SetText(LevelLine());
  _buy->SetText(loc._(prefix + "buy"));
}

void FailPromoWindow::Show(const std::vector<std::any>& args) {
  // any_cast needs the exact type: an unsigned or a long holding 1 gives null and is refused just
  // like an empty list.
  const int* attempt = args.empty() ? nullptr : std::any_cast<int>(&args.front());
  // Refused before anything changes, so the manager neither lists the window nor pauses.
  if (!attempt || *attempt < 1) throw std::invalid_argument("FailPromoWindow: shown without an attempt of at least 1");
  // Kept for OnPromoClick, so the purchase uses the attempt whose price is on screen.
  _tryCount = *attempt;
  // Written again on each opening, since the level may have changed since the last Localize.
  _textLevel->SetText(LevelLine());
  _common->Open(FadeSeconds);
  _priceTextField->SetText(std::to_string(_market->GetAdditionalLevelTimePrice(_tryCount)));
}

void FailPromoWindow::Hide() { _common->Close(FadeSeconds); }

bool FailPromoWindow::IsShowing() const { return _common && _common->IsShowing(); }

// Guards both buttons: once the state has become GameOver, a further click during the fade-out
// neither buys time nor ends the level again.
bool FailPromoWindow::InPlay() const { return _gameManager->GetCurrentState() == GameState::Gameplay; }

void FailPromoWindow::OnCloseClick() {
  if (!InPlay()) return;
  _windowManager->Hide(*this);
  _gameManager->ChangeState(GameState::GameOver);
}

void FailPromoWindow::OnPromoClick() {
  if (!InPlay()) return;
  // The purchase decides the branch: time is announced only when it returns true, so 30 seconds
  // are never added for a refused payment.
  if (_market->PurchaseAdditionalLevelTime(_tryCount)) {
    _windowManager->Hide(*this);
    _signalBus->Fire(Managers::TimeManager::Signals::IncreaseLevelTimeSignal{ExtraSeconds});
    return;
  }
  // Too few coins: the offer stays open and the popup says so over it.
  ShowNoGemsPopup(_icons, *_localizationSystem, _popup, *_log, _alive, "FailPromoWindow");
}

}  // namespace Game::UI::Windows::FailPromoWindow
