#pragma once
#include <string>
#include <string_view>

#include "services/Analytics/AnalyticsParameters.h"

namespace Game::Analytics {

// The small JSON writer of the analytics sinks: one line is built straight into a string, with
// keys in the order they were added.
class AnalyticsJson {
 public:
  AnalyticsJson() = delete;
  // `text` as a JSON string, quoted and escaped.
  static void AppendString(std::string& out, std::string_view text);
  // An integer, a float (always with a fraction or an exponent; null when not finite), a boolean,
  // a string, or an enumeration value as its number.
  static void AppendValue(std::string& out, const AnalyticsValue& value);
  // The table as an object, or null when there is none.
  static void AppendParameters(std::string& out, const AnalyticsParameters* parameters);
  static void AppendFloat(std::string& out, double value);
  // {"event":<name>,"parameters":<table or null>}: how every sink writes one event.
  static std::string EventLine(std::string_view eventName, const AnalyticsParameters* parameters);
};

}  // namespace Game::Analytics
