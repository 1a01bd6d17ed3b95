/*
 * Runs the booster shop: Show looks up the product on offer and fills the shared panel, OnBuyClick
 * pays, grants the whole pack at once and asks the window manager to hide the window. _product
 * carries the offer from Show to the purchase. Construct has to come before the other calls,
 * except IsShowing, which answers false until then.
 */
#include "windows/BuyBoosterWindow/BuyBoosterWindow.h"

#include <stdexcept>
#include <string>

#include "frame/Localization/Signals/LocalizationChangedSignal.h"
#include "kernel/BoosterManager/BoosterPlayerSettings.h"
#include "platform/core/GameObject.h"
#include "platform/di/SignalBus.h"
#include "rules/BoosterManager/BoosterManager.h"
#include "windows/BuyBonusWindow/ShopProductPanel.h"
#include "windows/WindowManager/WindowCommon.h"
#include "windows/WindowManager/WindowManager.h"

namespace Game::UI::Windows::BuyBoosterWindow {

using Managers::BoosterManager::BoosterType;

BuyBoosterWindow::BuyBoosterWindow() = default;
// Defined where WindowCommon and ShopProductPanel are complete, as their unique_ptrs need to
// delete them.
BuyBoosterWindow::~BuyBoosterWindow() = default;

void BuyBoosterWindow::Construct(const Collaborators& c) {
  _windowManager = &c.Windows;
  _coinMarket = &c.Market;
  _icons = c.Icons;
  _boosterManager = &c.Boosters;
  _localizationSystem = &c.Localization;
  _gameAnalyticsGroup = c.Analytics;
  _common = std::make_unique<WindowCommon>(GetGameObject(), c.Tweens, c.Bus, c.Time);
  // Built from _common, which therefore has to exist first; the button handlers below need both.
  _panel = std::make_unique<ShopProductPanel>(*_common);
  _common->Register(c.Windows, *this);
  _common->AddButton(*_panel->Cancel, [this] { OnCancelClick(); });
  _common->AddButton(*_panel->Buy, [this] { OnBuyClick(); });
  _subscriptions.push_back(c.Bus.Subscribe<Localization::Signals::LocalizationChangedSignal>([this] { Localize(); }));
  // The signal reports only later changes, so the header's first text is set here.
  Localize();
}

void BuyBoosterWindow::Initialize() { GetGameObject().SetActive(false); }

void BuyBoosterWindow::Localize() { _panel->Localize(*_localizationSystem, LocalKitPreffyx); }

void BuyBoosterWindow::Show(const std::vector<std::any>& args) {
  const BoosterType type = RequireProductType<BoosterType>(args, "BuyBoosterWindow", "booster");
  const std::string name = Managers::BoosterManager::ToString(type);
  // Throws for a type without a pack, before the visit is recorded or the window opened, and
  // leaves the last _product in place.
  _product = RequireProduct([&] { return _coinMarket->GetBoosterProduct(type); }, "BuyBoosterWindow", "booster", name);
  _common->ScreenVisit(_gameAnalyticsGroup, Analytics::EScreenType::BuyBooster);
  _panel->Fill(*_localizationSystem, _icons, LocalKitPreffyx, name, _product.Count, _product.Price, _alive);
  _common->Open(FadeSeconds);
}

void BuyBoosterWindow::Hide() {
  // Recorded before closing, as the counterpart of the ScreenVisit in Show; both name the same
  // screen type.
  _common->ScreenSpentTime(_gameAnalyticsGroup, Analytics::EScreenType::BuyBooster);
  _common->Close(FadeSeconds);
}

bool BuyBoosterWindow::IsShowing() const { return _common && _common->IsShowing(); }

void BuyBoosterWindow::OnBuyClick() {
  // The coins are paid first. If the market refuses, no booster is granted and the window stays
  // open.
  if (!_coinMarket->PurchaseBooster(_product.BoosterType)) return;
  // The whole pack goes in with one call: a pack of 3 raises the count by 3. Nothing is left
  // pending when the window hides.
  _boosterManager->IncreaseBoosterCount(_product.BoosterType, _product.Count);
  _windowManager->Hide(*this);
}

// Goes through the manager, as a purchase does, rather than calling Hide on the window directly.
void BuyBoosterWindow::OnCancelClick() { _windowManager->Hide(*this); }

}  // namespace Game::UI::Windows::BuyBoosterWindow
