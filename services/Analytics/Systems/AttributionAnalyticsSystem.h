#pragma once
#include <optional>
#include <string>

#include "services/Analytics/GenericAnalyticsSystem.h"
#include "services/Analytics/Sinks/AnalyticsSink.h"

namespace Game::Analytics {

// The attribution kit: only the review (a rate) and store revenue reach it, as tracked events
// named by six-character tokens; kept on the device in "analytics/attribution.jsonl". The
// application token starts the kit and goes nowhere else: no log line and no file carries it.
class AttributionAnalyticsSystem final : public GenericAnalyticsSystem {
 public:
  static constexpr const char* PurchaseEventToken = "p7k2qa";
  static constexpr const char* DiscountedPurchaseEventToken = "d4m9xe";
  // The review is counted under the discounted purchase's token.
  static constexpr const char* ReviewEventToken = DiscountedPurchaseEventToken;

  // `files` may be null; both must outlive the system. With `isLogging` every tracked event is
  // logged (its token, never the application token).
  AttributionAnalyticsSystem(Storage::Files* files, std::string appToken, bool isLogging, Engine::ILog& log);

  void UpdateUserProperties(const AnalyticsParameters& properties) override;
  void Flush() override;
  void SetUserId(const std::string& userId) override;
  void SetUserGender(Gender gender) override;
  void LevelWon(int levelNumber, int star, int timeLeft, int timeLeftWithReward, int timeToLoseStar) override;
  // Tracks the review event with the callback parameter "stars".
  void Rate(int stars) override;
  void CurrencyPurchase(int currencyAdded, const std::string& productId) override;
  // Tracks the purchase event, or the discounted one when an "_"-separated part of the product id
  // is "discounted", with the price as revenue in the given currency.
  void LogRevenue(Managers::CurrencyManager::CurrencyType currencyType, const std::string& productId, int quantity,
                  double price, const std::string& receipt, const std::string& receiptSignature) override;
  // The base's events do not reach this kit.
  void LogEvent(const std::string& eventName, const AnalyticsParameters* parameters) override;

  static bool IsDiscounted(const std::string& productId);

 private:
  // One tracked event of the kit: a token, its callback parameters, and revenue when it has some.
  struct AttributionEvent {
    std::string Token;
    AnalyticsParameters CallbackParameters;
    std::optional<double> Revenue;
    std::string Currency;
  };
  void TrackEvent(const AttributionEvent& event);

  AnalyticsSink _sink;
  // Held for the outside kit's start only.
  std::string _appToken;
  bool _isLogging;
  Engine::ILog& _log;
  AttributionEvent _purchaseEvent;
  AttributionEvent _discountedPurchaseEvent;
  AttributionEvent _reviewEvent;
};

}  // namespace Game::Analytics
