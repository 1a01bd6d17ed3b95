/*
 * Makes the hammer disarmed and charges one hammer each time OnStop runs.
 */
#include "rules/BonusManager/HammerBonus.h"

#include "platform/di/SignalBus.h"
#include "rules/BonusManager/Signals/BonusSpentSignal.h"
#include "services/Analytics/AnalyticsHelper.h"
#include "services/Analytics/IGameAnalyticsGroup.h"

namespace Game::Managers::BonusManager {

// The comma expression resets the by-value parameter before it is copied into Bonus, so a record
// saved as Start begins as Stop.
HammerBonus::HammerBonus(BonusPlayerSettings settings, BonusBalanceSettings balanceSettings, DI::SignalBus& signalBus,
                         Analytics::IGameAnalyticsGroup& analytics, Engine::ILog& log)
    : Bonus((settings.State = BonusState::Stop, settings), balanceSettings, signalBus, log), _analytics(analytics) {}

void HammerBonus::OnStop() {
  _analytics.ItemSpent(Analytics::AnalyticsHelper::ConvertType(Settings().Type));
  // Lowered before the signal is fired, so its listeners read the new count: 3 has become 2.
  Settings().CountBonus -= 1;
  _signalBus.Fire(Signals::BonusSpentSignal{Settings().Type});
}

}  // namespace Game::Managers::BonusManager
