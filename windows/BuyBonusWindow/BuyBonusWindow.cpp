/*
 * Runs the bonus shop: Show looks up the product and fills the panel, and OnBuyClick pays and then
 * grants the pack. With a drop manager the bonuses are granted one by one as icons land, tracked
 * in a Flight shared by the window and the landing callback. OnSceneEnd settles what is still in
 * the air. Construct has to come before the other calls, except IsShowing, which answers false
 * until then.
 */
#include "windows/BuyBonusWindow/BuyBonusWindow.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "frame/Localization/Signals/LocalizationChangedSignal.h"
#include "frame/SceneManager/Signals/SceneUnloadSignal.h"
#include "kernel/BonusManager/BonusPlayerSettings.h"
#include "kernel/FXDroppableItem/IFXDroppableItemManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Image.h"
#include "rules/BonusManager/BonusManager.h"
#include "rules/BonusManager/Signals/BonusCountChangedSignal.h"
#include "windows/BuyBonusWindow/ShopProductPanel.h"
#include "windows/WindowManager/WindowCommon.h"
#include "windows/WindowManager/WindowManager.h"

namespace Game::UI::Windows::BuyBonusWindow {

using Managers::BonusManager::BonusType;

BuyBonusWindow::BuyBonusWindow() = default;
// Defined here, where WindowCommon and ShopProductPanel are complete types; the header only
// declares them, and a unique_ptr needs the full type to delete its object.
BuyBonusWindow::~BuyBonusWindow() = default;

void BuyBonusWindow::Construct(const Collaborators& c) {
  _windowManager = &c.Windows;
  _coinMarket = &c.Market;
  _icons = c.Icons;
  _bonusManager = &c.Bonuses;
  _localizationSystem = &c.Localization;
  _signalBus = &c.Bus;
  _droppableItems = c.DroppableItems;
  _gameAnalyticsGroup = c.Analytics;
  _log = &c.Log;
  _common = std::make_unique<WindowCommon>(GetGameObject(), c.Tweens, c.Bus, c.Time);
  // The panel finds its parts through _common, so _common is made first, and the buttons can be
  // wired only after both.
  _panel = std::make_unique<ShopProductPanel>(*_common);
  _common->Register(c.Windows, *this);
  _common->AddButton(*_panel->Cancel, [this] { OnCancelClick(); });
  _common->AddButton(*_panel->Buy, [this] { OnBuyClick(); });
  _subscriptions.push_back(c.Bus.Subscribe<Localization::Signals::LocalizationChangedSignal>([this] { Localize(); }));
  // A scene switch starts: the bonuses still in the air are granted while the scene's stock is there
  // to take and keep them.
  if (c.Bus.IsDeclared<Managers::SceneManager::Signals::SceneUnloadSignal>())
    _subscriptions.push_back(c.Bus.Subscribe<Managers::SceneManager::Signals::SceneUnloadSignal>([this] { OnSceneEnd(); }));
  Localize();
}

void BuyBonusWindow::Initialize() { GetGameObject().SetActive(false); }

void BuyBonusWindow::Localize() { _panel->Localize(*_localizationSystem, LocalKitPreffyx); }

void BuyBonusWindow::Show(const std::vector<std::any>& args) {
  const BonusType type = RequireProductType<BonusType>(args, "BuyBonusWindow", "bonus");
  const std::string name = Managers::BonusManager::ToString(type);
  // Both steps that can throw come before the screen visit and the opening. A failed call leaves
  // the previous _product as it was.
  _product = RequireProduct([&] { return _coinMarket->GetBonusProduct(type); }, "BuyBonusWindow", "bonus", name);
  _common->ScreenVisit(_gameAnalyticsGroup, Analytics::EScreenType::BuyBonus);
  // _alive is passed on as a weak pointer, so a picture that comes after the window has gone is
  // dropped.
  _panel->Fill(*_localizationSystem, _icons, LocalKitPreffyx, name, _product.Count, _product.Price, _alive);
  _common->Open(FadeSeconds);
}

void BuyBonusWindow::Hide() {
  _common->ScreenSpentTime(_gameAnalyticsGroup, Analytics::EScreenType::BuyBonus);
  _common->Close(FadeSeconds);
}

bool BuyBonusWindow::IsShowing() const { return _common && _common->IsShowing(); }

void BuyBonusWindow::OnBuyClick() {
  // A refused purchase grants nothing and leaves the window open.
  if (!_coinMarket->PurchaseBonus(_product.BonusType)) return;
  // Drops the flights that have fully landed, so the list doesn't grow with each purchase.
  std::erase_if(_flights, [](const std::shared_ptr<Flight>& f) { return f->Left <= 0; });
  FX::IFXDroppableItemManager* drops = _droppableItems ? _droppableItems() : nullptr;
  if (!drops) {
    _log->WarningF("BuyBonusWindow: no bonus flights here; the {0} bonuses are granted at once", _product.Count);
    _bonusManager->IncreaseBonusCount(_product.BonusType, _product.Count);
  } else {
    // Shared by the list and the callback, which captures no window and so can still grant after
    // the window has gone. For a pack of 3, Left goes 3, 2, 1, 0, and a fourth call does nothing.
    auto flight = std::make_shared<Flight>(Flight{_bonusManager, _product.BonusType, _product.Count});
    _flights.push_back(flight);
    drops->DropBonus(_panel->Icon->GetGameObject().Position(), _product.BonusType, _product.Count, [flight] {
      // One bonus per landed icon, never more than the pack; none once the scene has gone.
      if (flight->Left <= 0 || !flight->Bonuses) return;
      --flight->Left;
      flight->Bonuses->IncreaseBonusCount(flight->Type, 1);
    });
  }
  _windowManager->Hide(*this);
}

void BuyBonusWindow::OnCancelClick() {
  _windowManager->Hide(*this);
  // No count has changed here; the signal goes out after the request to hide, for whoever listens
  // to it.
  _signalBus->Fire(Managers::BonusManager::Signals::BonusCountChangedSignal{});
}

void BuyBonusWindow::OnSceneEnd() {
  for (auto& flight : _flights) {
    // A pack of 5 with 2 icons landed grants the remaining 3 in one go.
    if (flight->Left > 0 && flight->Bonuses) flight->Bonuses->IncreaseBonusCount(flight->Type, flight->Left);
    // The callbacks still hold this flight. With Left at zero and no manager, an icon that lands
    // later neither grants a bonus twice nor reaches a manager that has gone.
    flight->Left = 0;
    flight->Bonuses = nullptr;
  }
  _flights.clear();
}

}  // namespace Game::UI::Windows::BuyBonusWindow
