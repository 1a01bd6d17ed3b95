/*
 * Compares the cost of each object the hammer was applied to with a copy of the trader's Give
 * list, made in Initialize, and on a match asks the trader to drop one trade.
 */
#include "objects/Trader/TraderHammerHandler.h"

#include "kernel/Interactable/IBalanceSettingsProvider.h"
#include "kernel/Interactable/IStateController.h"
#include "kernel/Settings/BalanceSettings.h"
#include "objects/Trader/TraderStateController.h"
#include "platform/di/SignalBus.h"
#include "rules/BonusManager/Signals/HammerBonusApplied.h"

namespace Game::Entities::Interactable::Handlers {

void TraderHammerHandler::Initialize() {
  _hammerBonusApplied = _signalBus.Subscribe<Managers::BonusManager::Signals::HammerBonusApplied>(
      [this](const Managers::BonusManager::Signals::HammerBonusApplied& signal) { OnHammerBonusApplied(signal); });
  // A trader without balance settings leaves the list empty, and the size check then turns down
  // every signal.
  _giveResources.clear();
  if (auto* provider = dynamic_cast<Interfaces::IBalanceSettingsProvider*>(&_traderController))
    if (const Settings::BalanceSettings* settings = provider->GetBalanceSettings()) _giveResources = settings->Give;
}

void TraderHammerHandler::Dispose() { _hammerBonusApplied = {}; }

// Amounts play no part: a target costing 5 of the resource takes one trade from a trader giving
// 20, while a target with two costs takes none.
void TraderHammerHandler::OnHammerBonusApplied(const Managers::BonusManager::Signals::HammerBonusApplied& signal) {
  auto* provider = dynamic_cast<Interfaces::IBalanceSettingsProvider*>(signal.Target);
  const Settings::BalanceSettings* settings = provider ? provider->GetBalanceSettings() : nullptr;
  if (!settings) return;
  if (settings->Cost.size() != 1 || _giveResources.size() != 1) return;
  if (settings->Cost[0].ResourceType != _giveResources[0].ResourceType) return;
  if (auto* trader = dynamic_cast<TraderStateController*>(&_traderController)) trader->ForceDecreaseCount();
}

}  // namespace Game::Entities::Interactable::Handlers
