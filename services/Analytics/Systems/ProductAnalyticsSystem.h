#pragma once
#include "services/Analytics/GenericAnalyticsSystem.h"
#include "services/Analytics/Sinks/AnalyticsSink.h"

namespace Game::Analytics {

// The product-analytics kit: the base's events (the lost level without its closeness), user
// properties, the user id and revenue; kept on the device in "analytics/product.jsonl". The API
// key initialises the kit and goes nowhere else.
class ProductAnalyticsSystem final : public GenericAnalyticsSystem {
 public:
  // `files` may be null; both must outlive the system. With `isLogging` every event is logged.
  ProductAnalyticsSystem(Storage::Files* files, std::string apiKey, bool isLogging, Engine::ILog& log);

  void UpdateUserProperties(const AnalyticsParameters& properties) override;
  void Flush() override;
  void SetUserBirthYear(int year) override;
  void SetUserId(const std::string& userId) override;
  void SetUserGender(Gender gender) override;
  void LevelLosed(int levelNumber, int progress) override;
  // The price goes unchanged: there is no currency-rate service to value it with.
  void LogRevenue(Managers::CurrencyManager::CurrencyType currencyType, const std::string& productId, int quantity,
                  double price, const std::string& receipt, const std::string& receiptSignature) override;
  void LogEvent(const std::string& eventName, const AnalyticsParameters* parameters) override;

 private:
  void SetUserProperties(const AnalyticsParameters& properties);

  AnalyticsSink _sink;
  std::string _apiKey;
  bool _isLogging;
  Engine::ILog& _log;
};

}  // namespace Game::Analytics
