#pragma once
#include "rules/BonusManager/Bonus.h"

namespace Game::Analytics {
class IGameAnalyticsGroup;
}

namespace Game::Managers::BonusManager {

// The multifunctional hammer: armed by its slot, spent when the player applies it to an object
// (one fewer, reported to analytics), disarmed without cost otherwise. Never armed when made.
class HammerBonus final : public Bonus {
 public:
  HammerBonus(BonusPlayerSettings settings, BonusBalanceSettings balanceSettings, DI::SignalBus& signalBus,
              Analytics::IGameAnalyticsGroup& analytics, Engine::ILog& log);
  float GetLastTime() const override { return Record().State == BonusState::Start ? 1.0f : 0.0f; }

 private:
  void OnStop() override;
  Analytics::IGameAnalyticsGroup& _analytics;
};

// The cancel bonus: in progress from its slot until the cancel stack has acted; using it costs
// nothing, so it stays usable while its count is above 0.
class CancelBonus final : public Bonus {
 public:
  using Bonus::Bonus;
};

}  // namespace Game::Managers::BonusManager
