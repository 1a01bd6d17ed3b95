/*
 * Turns typed values into INI text at construction and parses that text again on request. The
 * optional text is the only state, so the caller picks the type at each read and nothing is
 * cached. Each TryConvert method trims the text, writes its result even on failure and reports
 * success by its return value; the matching To method calls it and swaps a failure for the
 * caller's fallback.
 */
#include "kernel/Configuration/IniValue.h"

#include "kernel/Configuration/detail/InvariantText.h"

#include <limits>

namespace Game::Configuration {

IniValue::IniValue(const char* value) {
  // Assigning a null pointer to a std::string is undefined, so null leaves Value without text; ""
  // gives text that is present but empty.
  if (value) Value = value;
}

IniValue::IniValue(int8_t value) : Value(std::to_string(value)) {}
IniValue::IniValue(uint8_t value) : Value(std::to_string(value)) {}
IniValue::IniValue(int16_t value) : Value(std::to_string(value)) {}
IniValue::IniValue(uint16_t value) : Value(std::to_string(value)) {}
IniValue::IniValue(int32_t value) : Value(std::to_string(value)) {}
IniValue::IniValue(uint32_t value) : Value(std::to_string(value)) {}
IniValue::IniValue(float value) : Value(Detail::FormatFloat(value)) {}
IniValue::IniValue(double value) : Value(Detail::FormatDouble(value)) {}
IniValue::IniValue(bool value) : Value(value ? "True" : "False") {}

std::string IniValue::ToString() const { return Value.value_or(std::string()); }

std::string IniValue::GetString() const { return GetString(true, false); }

std::string IniValue::GetString(bool preserveWhitespace) const { return GetString(true, preserveWhitespace); }

std::string IniValue::GetString(bool allowOuterQuotes, bool preserveWhitespace) const {
  if (!Value) return {};
  std::string_view trimmed = Detail::Trim(*Value);
  // The size test keeps a lone quote from counting as both ends. With both quotes allowed and
  // white space not preserved, [ " a " ] is trimmed to [" a "], loses its quotes and is trimmed
  // again to [a].
  if (allowOuterQuotes && trimmed.size() >= 2 && trimmed.front() == '"' && trimmed.back() == '"') {
    std::string_view inner = trimmed.substr(1, trimmed.size() - 2);
    return std::string(preserveWhitespace ? inner : Detail::Trim(inner));
  }
  return preserveWhitespace ? *Value : std::string(trimmed);
}

bool IniValue::TryConvertBool(bool& result) const {
  result = false;
  if (!Value) return false;
  std::string lower(Detail::Trim(*Value));
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  if (lower == "true") {
    result = true;
    return true;
  }
  return lower == "false";
}

bool IniValue::ToBool(bool valueIfInvalid) const {
  bool result;
  return TryConvertBool(result) ? result : valueIfInvalid;
}

bool IniValue::TryConvertInt(int32_t& result) const {
  result = 0;
  return Value && Detail::ParseInt32(Detail::Trim(*Value), result);
}

int32_t IniValue::ToInt(int32_t valueIfInvalid) const {
  int32_t result;
  return TryConvertInt(result) ? result : valueIfInvalid;
}

bool IniValue::TryConvertDouble(double& result) const {
  if (!Value) {
    result = 0;
    return false;
  }
  if (Detail::ParseDouble(Detail::Trim(*Value), result)) return true;
  // ParseDouble leaves 0 on failure, which NaN replaces here; the text "NaN" gives the same result
  // but returns true.
  result = std::numeric_limits<double>::quiet_NaN();
  return false;
}

double IniValue::ToDouble(double valueIfInvalid) const {
  double result;
  return TryConvertDouble(result) ? result : valueIfInvalid;
}

}  // namespace Game::Configuration
