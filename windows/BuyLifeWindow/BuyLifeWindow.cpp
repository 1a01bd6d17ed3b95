/*
 * Sells a full refill of lives for coins. Construct stores the collaborators, then Init finds the
 * widgets, registers the window and connects the buttons and signals. Show asks the market for the
 * price of the missing lives. A restore click goes through TryRestore, which pays at the same
 * market, fills the lives and hides the window. A derived window reuses this flow by overriding
 * the virtual steps.
 */
#include "windows/BuyLifeWindow/BuyLifeWindow.h"

#include <string>

#include "frame/Localization/LocalizationSystem.h"
#include "frame/Localization/Signals/LocalizationChangedSignal.h"
#include "platform/core/GameObject.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "rules/CoinMarket/ILifeMarket.h"
#include "rules/LifesManager/LifesManager.h"
#include "rules/LifesManager/Signals/LifesChangedSignal.h"
#include "windows/FailPromoWindow/NoGemsPopup.h"
#include "windows/WindowManager/WindowCommon.h"
#include "windows/WindowManager/WindowManager.h"

namespace Game::UI::Windows::BuyLifeWindow {

using Analytics::EScreenType;
using Managers::LifesManager::Signals::LifesChangedSignal;

BuyLifeWindow::BuyLifeWindow() = default;
BuyLifeWindow::~BuyLifeWindow() = default;

void BuyLifeWindow::Construct(const Collaborators& c) {
  _windowManager = &c.Windows;
  _gameManager = &c.GameManager;
  _lifesManager = &c.Lifes;
  _market = &c.Market;
  _localizationSystem = &c.Localization;
  _signalBus = &c.Bus;
  _gameAnalyticsGroup = c.Analytics;
  _icons = c.Icons;
  _popup = c.Popup;
  _log = &c.Log;
  // Must exist before Init, which looks up the widgets and registers the window through it.
  _common = std::make_unique<WindowCommon>(GetGameObject(), c.Tweens, c.Bus, c.Time);
  // Virtual, and called here rather than in the constructor, so that a derived window's override
  // is the one that runs.
  Init();
}

void BuyLifeWindow::Init() {
  _labelText = &_common->Require<::UI::Text>("Panel/Label", "Text");
  _fullText = &_common->Require<::UI::Text>("Panel/Full", "Text");
  _priceText = &_common->Require<::UI::Text>("Panel/Price", "Text");
  _restoreButton = &_common->Require<::UI::Button>("Panel/RestoreButton", "Button");
  _restoreText = &_common->Require<::UI::Text>("Panel/RestoreButton/Label", "Text");
  _cancelButton = &_common->Require<::UI::Button>("Panel/CancelButton", "Button");
  _common->Register(*_windowManager, *this);
  // Through the virtual operations: a derived window's answers are the buttons' answers.
  _common->AddButton(*_cancelButton, [this] { OnCancelClick(); });
  _common->AddButton(*_restoreButton, [this] { OnRestoreClick(); });
  _subscriptions.push_back(
      _signalBus->Subscribe<LifesChangedSignal>([this](const LifesChangedSignal& signal) { OnLifesChanged(signal); }));
  _subscriptions.push_back(
      _signalBus->Subscribe<Localization::Signals::LocalizationChangedSignal>([this] { Localize(); }));
  Localize();
}

void BuyLifeWindow::Initialize() { GetGameObject().SetActive(false); }

// Joins the prefix and the key, so a derived window gets its own texts by replacing the prefix:
// "label" is looked up as "ui.window.buylife.label" here.
std::string BuyLifeWindow::Text(const std::string& key) const { return _localizationSystem->_(_localKitPreffix + key); }

void BuyLifeWindow::Localize() {
  _labelText->SetText(Text("label"));
  _fullText->SetText(Text("full"));
  _restoreText->SetText(Text("restore"));
}

void BuyLifeWindow::Show(const std::vector<std::any>&) {
  _common->ScreenVisit(_gameAnalyticsGroup, EScreenType::BuyLife);
  const int price = _market->GetLifePrice(_lifesManager->NotEnoughLife(), static_cast<float>(_lifesManager->CurrentLastTime()));
  _priceText->SetText(std::to_string(price));
  _common->Open(FadeSeconds);
  // OnLifesChanged may have switched the button off during an earlier showing, so each opening
  // turns it on again.
  _restoreButton->SetInteractable(true);
}

void BuyLifeWindow::Hide() {
  _common->ScreenSpentTime(_gameAnalyticsGroup, EScreenType::BuyLife);
  _common->Close(FadeSeconds);
}

// Before Construct there is no _common, and the window counts as not showing.
bool BuyLifeWindow::IsShowing() const { return _common && _common->IsShowing(); }

void BuyLifeWindow::OnCancelClick() { _windowManager->Hide(*this); }

bool BuyLifeWindow::TryRestore() {
  auto& lifes = *_lifesManager;
  // Payment comes before any life is restored, so a refused purchase leaves the lives as they
  // were.
  if (!_market->PurchaseLife(lifes.NotEnoughLife(), static_cast<float>(lifes.CurrentLastTime()))) {
    // The refill window stays open under the notice.
    FailPromoWindow::ShowNoGemsPopup(_icons, *_localizationSystem, _popup, *_log, _alive, "BuyLifeWindow");
    return false;
  }
  // Each call brings one life back until the lives are full; a count above the maximum is full at once.
  while (!lifes.IsFull()) lifes.RestoreLife();
  _windowManager->Hide(*this);
  return true;
}

void BuyLifeWindow::OnRestoreClick() {
  // With full lives the click ends before the market is asked, so nothing is paid for a refill of
  // nothing.
  if (_lifesManager->IsFull()) return;
  TryRestore();
}

void BuyLifeWindow::OnLifesChanged(const LifesChangedSignal&) {
  // Once the lives are full there is nothing left to sell; the button stays off until the next
  // Show.
  if (_lifesManager->IsFull()) _restoreButton->SetInteractable(false);
}

}  // namespace Game::UI::Windows::BuyLifeWindow
