#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Game::Configuration {

// One INI value: raw text as read, or none. Numbers are written and read without locale: a point
// as decimal separator and no grouping; floats and doubles as their shortest round-trip text
// (see Detail::FormatDouble).
class IniValue {
 public:
  std::optional<std::string> Value;

  // The value with no text.
  static const IniValue Default;

  IniValue() = default;
  IniValue(std::string value) : Value(std::move(value)) {}
  IniValue(std::string_view value) : Value(std::string(value)) {}
  // A null pointer gives no text.
  IniValue(const char* value);
  IniValue(std::optional<std::string> value) : Value(std::move(value)) {}
  IniValue(int8_t value);
  IniValue(uint8_t value);
  IniValue(int16_t value);
  IniValue(uint16_t value);
  IniValue(int32_t value);
  IniValue(uint32_t value);
  IniValue(float value);
  IniValue(double value);
  // "True" or "False".
  IniValue(bool value);
  // A char is neither text nor a number here; say which.
  IniValue(char) = delete;

  // The text, or the empty text when there is none.
  std::string ToString() const;

  // GetString(true, false).
  std::string GetString() const;
  // GetString(true, preserveWhitespace).
  std::string GetString(bool preserveWhitespace) const;
  // No text gives "". With allowOuterQuotes, a trimmed value of two or more characters that starts
  // and ends with '"' loses those quotes (and is trimmed again unless preserveWhitespace). Else the
  // value as it is (preserveWhitespace) or trimmed. Inner quotes stay; there are no escapes.
  std::string GetString(bool allowOuterQuotes, bool preserveWhitespace) const;

  // "true" / "false" in any case, white space around allowed. Failure gives false.
  bool TryConvertBool(bool& result) const;
  bool ToBool(bool valueIfInvalid = false) const;
  // Decimal 32-bit integer with optional sign and white space around. Failure gives 0.
  bool TryConvertInt(int32_t& result) const;
  int32_t ToInt(int32_t valueIfInvalid = 0) const;
  // Point-decimal number with optional sign, exponent and white space around. Failure gives NaN.
  bool TryConvertDouble(double& result) const;
  double ToDouble(double valueIfInvalid = 0) const;

  friend bool operator==(const IniValue&, const IniValue&) = default;
};

inline const IniValue IniValue::Default{};

}  // namespace Game::Configuration
