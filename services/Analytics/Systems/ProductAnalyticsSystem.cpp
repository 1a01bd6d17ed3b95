/*
 * Writes events, user properties, the user id and revenue as JSON lines to one sink. The property
 * setters meet in SetUserProperties, and a lost level joins the other events in LogEvent, so a
 * change to either kind of line is made in one place. With logging on, events and revenue are also
 * logged after the write; user properties and the id are not.
 */
#include "services/Analytics/Systems/ProductAnalyticsSystem.h"

#include "platform/core/Log.h"
#include "services/Analytics/Sinks/AnalyticsJson.h"

namespace Game::Analytics {

ProductAnalyticsSystem::ProductAnalyticsSystem(Storage::Files* files, std::string apiKey, bool isLogging,
                                               Engine::ILog& log)
    : _sink(files, "analytics/product.jsonl", log), _apiKey(std::move(apiKey)), _isLogging(isLogging), _log(log) {
  if (_isLogging) _log.Info("Product analytics initialised");
}

void ProductAnalyticsSystem::Flush() { _sink.Flush(); }

void ProductAnalyticsSystem::SetUserProperties(const AnalyticsParameters& properties) {
  std::string line = R"({"call":"set_user_properties","properties":)";
  AnalyticsJson::AppendParameters(line, &properties);
  line.push_back('}');
  _sink.Write(line);
}

void ProductAnalyticsSystem::UpdateUserProperties(const AnalyticsParameters& properties) {
  SetUserProperties(properties);
}

void ProductAnalyticsSystem::SetUserBirthYear(int year) { SetUserProperties({{"birth_year", year}}); }

void ProductAnalyticsSystem::SetUserId(const std::string& userId) {
  std::string line = R"({"call":"set_user_id","user_id":)";
  AnalyticsJson::AppendString(line, userId);
  line.push_back('}');
  _sink.Write(line);
}

void ProductAnalyticsSystem::SetUserGender(Gender gender) { SetUserProperties({{"gender", ToString(gender)}}); }

// Leaves the second argument, the progress, out of the event. The parameters live on the stack,
// which is enough because LogEvent turns them into text before it returns.
void ProductAnalyticsSystem::LevelLosed(int levelNumber, int) {
  AnalyticsParameters parameters{{"level_number", levelNumber}};
  LogEvent("level_losed", &parameters);
}

void ProductAnalyticsSystem::LogRevenue(Managers::CurrencyManager::CurrencyType, const std::string& productId,
                                        int quantity, double price, const std::string& receipt,
                                        const std::string& receiptSignature) {
  std::string line = R"({"call":"log_revenue","product_id":)";
  AnalyticsJson::AppendString(line, productId);
  line += R"(,"quantity":)" + std::to_string(quantity) + R"(,"price":)";
  // Narrowing to float keeps about seven significant digits. The quantity is a field of its own
  // and is not multiplied in: 2 items at 4.99 go out as quantity 2 with the price of one, not
  // 9.98.
  AnalyticsJson::AppendValue(line, static_cast<float>(price));
  line += R"(,"receipt":)";
  AnalyticsJson::AppendString(line, receipt);
  line += R"(,"receipt_signature":)";
  AnalyticsJson::AppendString(line, receiptSignature);
  line.push_back('}');
  _sink.Write(line);
  if (_isLogging) _log.InfoF("Product analytics revenue: {0}", productId);
}

void ProductAnalyticsSystem::LogEvent(const std::string& eventName, const AnalyticsParameters* parameters) {
  std::string line = AnalyticsJson::EventLine(eventName, parameters);
  _sink.Write(line);
  // The log gets the whole JSON line, parameters included, whereas a revenue call logs just the
  // product id.
  if (_isLogging) _log.InfoF("Product analytics event: {0}", line);
}

}  // namespace Game::Analytics
