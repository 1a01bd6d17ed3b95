/*
 * Writes analytics events as single JSON lines. EventLine calls AppendParameters, which writes
 * keys through AppendString and values through AppendValue; each helper only appends to the
 * caller's string.
 */
#include "services/Analytics/Sinks/AnalyticsJson.h"

#include <fmt/format.h>

#include <cmath>

namespace Game::Analytics {

void AnalyticsJson::AppendString(std::string& out, std::string_view text) {
  out.push_back('"');
  for (char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) fmt::format_to(std::back_inserter(out), "\\u{:04x}", int(c));
        else out.push_back(c);
    }
  }
  out.push_back('"');
}

void AnalyticsJson::AppendFloat(std::string& out, double value) {
  // JSON has no form for infinity or NaN.
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  // The search must start at the new number, as earlier text such as "event" already holds an e.
  const size_t start = out.size();
  fmt::format_to(std::back_inserter(out), "{}", value);
  // 20 reads back as an integer; a float keeps its kind.
  if (out.find_first_of(".eE", start) == std::string::npos) out += ".0";
}

void AnalyticsJson::AppendValue(std::string& out, const AnalyticsValue& value) {
  struct Visitor {
    std::string& out;
    void operator()(int32_t v) const { fmt::format_to(std::back_inserter(out), "{}", v); }
    // Through the float's shortest form, so that 0.1f is written 0.1 and not 0.10000000149.
    void operator()(float v) const {
      if (!std::isfinite(v)) {
        out += "null";
        return;
      }
      // Marks where this number begins: 2.0f first gives "2", finds no point or exponent after
      // start, and becomes "2.0".
      const size_t start = out.size();
      fmt::format_to(std::back_inserter(out), "{}", v);
      if (out.find_first_of(".eE", start) == std::string::npos) out += ".0";
    }
    void operator()(bool v) const { out += v ? "true" : "false"; }
    void operator()(const std::string& v) const { AppendString(out, v); }
    void operator()(AnalyticsEnumValue v) const { fmt::format_to(std::back_inserter(out), "{}", v.Value); }
  };
  std::visit(Visitor{out}, value);
}

void AnalyticsJson::AppendParameters(std::string& out, const AnalyticsParameters* parameters) {
  // No table gives null, while an empty table gives {}.
  if (!parameters) {
    out += "null";
    return;
  }
  out.push_back('{');
  bool first = true;
  for (const auto& [key, value] : *parameters) {
    if (!first) out.push_back(',');
    first = false;
    AppendString(out, key);
    out.push_back(':');
    AppendValue(out, value);
  }
  out.push_back('}');
}

std::string AnalyticsJson::EventLine(std::string_view eventName, const AnalyticsParameters* parameters) {
  std::string line;
  // Only a size guess to save reallocations: three parameters reserve 64 + 72 = 136 bytes, and
  // longer lines still grow.
  line.reserve(64 + (parameters ? parameters->Size() * 24 : 0));
  line += R"({"event":)";
  AppendString(line, eventName);
  line += R"(,"parameters":)";
  AppendParameters(line, parameters);
  line.push_back('}');
  return line;
}

}  // namespace Game::Analytics
