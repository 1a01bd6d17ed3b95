#pragma once
#include "services/Analytics/AnalyticsParameters.h"

namespace Game::Analytics {

// The user properties the services may be told, each a whole number under its key. Nothing fills
// the table yet, so it stays empty and is never sent.
class AnalyticsUserProperties {
 public:
  void SetLevelProgress(int value) { _userProperties.Set("level_progress", value); }
  void SetLifeCount(int value) { _userProperties.Set("life_count", value); }
  void SetCurrencyInCoins(int value) { _userProperties.Set("currency_in_coins", value); }
  void SetCurrencyInItems(int value) { _userProperties.Set("currency_in_items", value); }
  void SetBoostSpeedMultCount(int value) { _userProperties.Set("boost_speed_mult_count", value); }
  void SetBoostResourcesMultCount(int value) { _userProperties.Set("boost_resources_mult_count", value); }
  void SetBoostHammerCount(int value) { _userProperties.Set("boost_hammer_count", value); }
  // The table itself, not a copy.
  const AnalyticsParameters& GetDictionary() const { return _userProperties; }

 private:
  AnalyticsParameters _userProperties;
};

}  // namespace Game::Analytics
