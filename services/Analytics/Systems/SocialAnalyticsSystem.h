#pragma once
#include "services/Analytics/GenericAnalyticsSystem.h"

namespace Game::Analytics {

class SocialKit;

// The social network's app events. Events are sent only once the kit reports itself initialised;
// earlier ones are dropped. The rate, the currency purchase and the won level have forms of their
// own, without parameters.
class SocialAnalyticsSystem final : public GenericAnalyticsSystem {
 public:
  explicit SocialAnalyticsSystem(SocialKit& kit) : _kit(kit) {}

  void Flush() override;
  // "Rate: {stars}".
  void Rate(int stars) override;
  // "purchase: {productId}".
  void CurrencyPurchase(int currencyAdded, const std::string& productId) override;
  // "level_{n}_won", for levels 15 and 30 only.
  void LevelWon(int levelNumber, int star, int timeLeft, int timeLeftWithReward, int timeToLoseStar) override;
  void LogEvent(const std::string& eventName, const AnalyticsParameters* parameters) override;

 private:
  SocialKit& _kit;
};

}  // namespace Game::Analytics
