/*
 * Keeps one booster's saved record, its rules and whether it is selected. BoosterManager changes
 * the count through Settings and later saves that same record.
 */
#pragma once
#include "kernel/BoosterManager/IBooster.h"

namespace DI {
class SignalBus;
}
namespace Game::Analytics {
class IGameAnalyticsGroup;
}

namespace Game::Managers::BoosterManager {

// One booster kind the player owns; selected for the next level start, spent when it starts.
class Booster final : public IBooster {
 public:
  Booster(BoosterPlayerSettings settings, BoosterBalanceSettings balanceSettings, DI::SignalBus& signalBus,
          Analytics::IGameAnalyticsGroup& analytics)
      : _settings(settings), _balanceSettings(balanceSettings), _signalBus(signalBus), _analytics(analytics) {}

  BoosterPlayerSettings& Settings() override { return _settings; }
  const BoosterBalanceSettings& BalanceSettings() const override { return _balanceSettings; }
  void Apply() override;
  void Select() override { _isSelected = true; }
  void Unselect() override { _isSelected = false; }
  std::string GetBoosterIcon() const override { return _settings.Icon(); }
  bool IsSelected() const override { return _isSelected; }

 private:
  BoosterPlayerSettings _settings;
  BoosterBalanceSettings _balanceSettings;
  // Kept outside the saved record, so a selection does not survive BoosterManager::Load, which
  // makes new boosters.
  bool _isSelected = false;
  // Both references are borrowed: the bus and the analytics group have to outlive the booster.
  DI::SignalBus& _signalBus;
  Analytics::IGameAnalyticsGroup& _analytics;
};

}  // namespace Game::Managers::BoosterManager
