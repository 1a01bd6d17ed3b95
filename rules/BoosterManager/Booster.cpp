/*
 * Spends a selected booster and announces it. An unselected one is left alone, so BoosterManager
 * can call Apply on its whole list.
 */
#include "rules/BoosterManager/Booster.h"

#include "platform/di/SignalBus.h"
#include "rules/BoosterManager/Signals/BoosterAppliedSignal.h"
#include "rules/BoosterManager/Signals/BoosterCountChangedSignal.h"
#include "rules/BoosterManager/Signals/BoosterSpentSignal.h"
#include "services/Analytics/AnalyticsHelper.h"
#include "services/Analytics/IGameAnalyticsGroup.h"

namespace Game::Managers::BoosterManager {

void Booster::Apply() {
  if (!_isSelected) return;
  _analytics.ItemSpent(Analytics::AnalyticsHelper::ConvertType(_settings.Type));
  _settings.CountBooster -= 1;
  _signalBus.Fire(Signals::BoosterSpentSignal{_settings.Type});
  _signalBus.Fire(Signals::BoosterCountChangedSignal{});
  _signalBus.Fire(Signals::BoosterAppliedSignal{_settings.Type});
  // Cleared last, so listeners of the three signals still see the booster as selected, with its
  // count already lowered.
  _isSelected = false;
}

}  // namespace Game::Managers::BoosterManager
