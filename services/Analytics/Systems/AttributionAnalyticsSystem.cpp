/*
 * Turns a rate or a store purchase into one JSON line for the attribution sink. Rate and
 * LogRevenue copy an event prepared in the constructor, fill in what differs and pass it to
 * TrackEvent, which writes the line and, with logging on, logs the token. The other reporting
 * calls have empty bodies, so nothing they carry reaches the sink.
 */
#include "services/Analytics/Systems/AttributionAnalyticsSystem.h"

#include <string_view>

#include "platform/core/Log.h"
#include "services/Analytics/Sinks/AnalyticsJson.h"

namespace Game::Analytics {

AttributionAnalyticsSystem::AttributionAnalyticsSystem(Storage::Files* files, std::string appToken, bool isLogging,
                                                       Engine::ILog& log)
    : _sink(files, "analytics/attribution.jsonl", log),
      _appToken(std::move(appToken)),
      _isLogging(isLogging),
      _log(log),
      _purchaseEvent{PurchaseEventToken, {}, {}, {}},
      _discountedPurchaseEvent{DiscountedPurchaseEventToken, {}, {}, {}},
      _reviewEvent{ReviewEventToken, {}, {}, {}} {
  // The kit starts in the production environment; its own log lines follow IsLogging.
  if (_isLogging) _log.Info("Attribution kit started (production)");
}

void AttributionAnalyticsSystem::UpdateUserProperties(const AnalyticsParameters&) {}
void AttributionAnalyticsSystem::Flush() { _sink.Flush(); }
void AttributionAnalyticsSystem::SetUserId(const std::string&) {}
void AttributionAnalyticsSystem::SetUserGender(Gender) {}
void AttributionAnalyticsSystem::LevelWon(int, int, int, int, int) {}
void AttributionAnalyticsSystem::CurrencyPurchase(int, const std::string&) {}
void AttributionAnalyticsSystem::LogEvent(const std::string&, const AnalyticsParameters*) {}

void AttributionAnalyticsSystem::Rate(int stars) {
  // Each call tracks its own copy, so one rate's parameters never ride along with the next event.
  AttributionEvent event = _reviewEvent;
  // The count travels as text: 5 stars are set as the string "5", not as a number.
  event.CallbackParameters.Set("stars", std::to_string(stars));
  TrackEvent(event);
}

// Compares whole parts, case-sensitively, on a view, so no part is copied. For "gems_discounted_2"
// the part "gems" fails and is cut off, then "discounted" matches; "gems_discountedpack" does not
// match. The last part has no underscore after it, so substr takes all that is left and a mismatch
// ends the loop; an empty id returns false the same way.
bool AttributionAnalyticsSystem::IsDiscounted(const std::string& productId) {
  std::string_view rest = productId;
  while (true) {
    const auto underscore = rest.find('_');
    if (rest.substr(0, underscore) == "discounted") return true;
    if (underscore == std::string_view::npos) return false;
    rest.remove_prefix(underscore + 1);
  }
}

void AttributionAnalyticsSystem::LogRevenue(Managers::CurrencyManager::CurrencyType currencyType,
                                            const std::string& productId, int, double price, const std::string&,
                                            const std::string&) {
  AttributionEvent event = IsDiscounted(productId) ? _discountedPurchaseEvent : _purchaseEvent;
  // The price is recorded as passed, not multiplied by the quantity, which this override ignores
  // along with the receipt.
  event.Revenue = price;
  event.Currency = Managers::CurrencyManager::ToString(currencyType);
  TrackEvent(event);
}

void AttributionAnalyticsSystem::TrackEvent(const AttributionEvent& event) {
  std::string line = R"({"call":"track_event","token":)";
  AnalyticsJson::AppendString(line, event.Token);
  line += R"(,"callback_parameters":)";
  AnalyticsJson::AppendParameters(line, &event.CallbackParameters);
  line += R"(,"revenue":)";
  if (event.Revenue) AnalyticsJson::AppendFloat(line, *event.Revenue);
  else line += "null";
  line += R"(,"currency":)";
  // The test is on Revenue, not on the currency text, so a rate writes null for both fields, while
  // a price of 0 still counts as revenue and keeps its currency.
  if (event.Revenue) AnalyticsJson::AppendString(line, event.Currency);
  else line += "null";
  line.push_back('}');
  _sink.Write(line);
  if (_isLogging) _log.InfoF("Attribution event tracked: {0}", event.Token);
}

}  // namespace Game::Analytics
