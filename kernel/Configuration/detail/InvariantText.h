#pragma once
// Locale-free text rules shared by the INI reader and the version check.

#include <cstdint>
#include <string>
#include <string_view>

namespace Game::Configuration::Detail {

// Trimming removes Unicode white space read from UTF-8: U+0009..U+000D, U+0020, U+0085, U+00A0,
// U+1680, U+2000..U+200A, U+2028, U+2029, U+202F, U+205F and U+3000. Bytes that are not valid
// UTF-8 are never white space.
std::string_view TrimStart(std::string_view text);
std::string_view TrimEnd(std::string_view text);
std::string_view Trim(std::string_view text);

// A 32-bit integer: optional white space (U+0009..U+000D, U+0020), an optional "+" or "-",
// decimal digits, optional white space. No grouping, no point, no hex.
bool ParseInt32(std::string_view text, int32_t& result);

// A double: optional white space, an optional sign, digits with an optional "." (".5" and "5."
// count), an optional exponent ("e" or "E", optional sign, digits), optional white space; or
// "Infinity" / "NaN" in any case after an optional sign. Out-of-range values become infinity or
// zero, as IEEE rounding gives.
bool ParseDouble(std::string_view text, double& result);

// The shortest text that reads back as the same value, laid out as a point-decimal number or in
// "E" notation: scientific when the decimal exponent reaches past max(digits, 15) for a double or
// max(digits, 7) for a float, or when the value is below 1e-4 (0.5 -> "0.5", 1e3 -> "1000",
// 1e15 -> "1E+15", 1e-5 -> "1E-05", 1e7f -> "1E+07"). NaN, infinities: "NaN", "Infinity",
// "-Infinity"; negative zero "-0".
std::string FormatDouble(double value);
std::string FormatFloat(float value);

// Simple lower-case mapping of one code point: ASCII, Latin-1, Latin Extended-A, Greek and
// Cyrillic capitals; every other code point maps to itself.
char32_t SimpleLower(char32_t codePoint);

// Reads the code point at `offset` of UTF-8 text. Returns its length in bytes; an invalid or
// cut sequence gives length 1 and sets `valid` false (`codePoint` is then the raw byte).
size_t DecodeUtf8(std::string_view text, size_t offset, char32_t& codePoint, bool& valid);

}  // namespace Game::Configuration::Detail
