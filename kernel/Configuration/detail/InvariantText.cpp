/*
 * Converts between numbers and text without reading any locale, and walks UTF-8 for trimming and
 * lower-casing. Formatting takes the shortest digits from std::to_chars and lays them out itself;
 * parsing checks the shape of the text before or after std::from_chars, which is looser than the
 * accepted grammar. Trimming decodes one code point at a time from either end and stops at the
 * first that is invalid or not white space. The functions keep no state, and the returned views
 * point into the caller's text, which must outlive them.
 */
#include "kernel/Configuration/detail/InvariantText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace Game::Configuration::Detail {

namespace {

bool IsUnicodeWhiteSpace(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// Narrower than IsUnicodeWhiteSpace: a number parsed without Trim first may not have a no-break
// space around it.
bool IsNumberWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view TrimNumberWhiteSpace(std::string_view text) {
  while (!text.empty() && IsNumberWhiteSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsNumberWhiteSpace(text.back())) text.remove_suffix(1);
  return text;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  // The size test must come first, since std::equal reads as many characters of b as a has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
           return lower(x) == lower(y);
         });
}

// Shortest round-trip digits and decimal exponent, then the layout described in the header.
template <typename Float>
std::string FormatFloating(Float value, int precision) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  // Taken from the sign bit because negative zero is not less than zero, yet is written "-0".
  const bool negative = std::signbit(value);
  std::string out = negative ? "-" : "";
  if (value == 0) return out + "0";

  char buffer[64];
  // Without a precision argument, to_chars writes the fewest digits that read back as the same
  // value. 123.45 gives "1.2345e+02", from which the digits "12345" and the exponent 2 are taken.
  auto written = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
  std::string_view text(buffer, static_cast<size_t>(written.ptr - buffer));
  const size_t e = text.find('e');
  std::string digits;
  for (char c : text.substr(0, e))
    if (c != '.') digits += c;
  std::string_view exponentText = text.substr(e + 1);
  // from_chars rejects a leading "+", which would leave the exponent at 0.
  if (!exponentText.empty() && exponentText.front() == '+') exponentText.remove_prefix(1);
  int exponent = 0;
  std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);

  const int length = static_cast<int>(digits.size());
  const int scale = exponent + 1;  // value = 0.digits x 10^scale
  // A positive scale is the number of digits before the point. As doubles, 1e15 has scale 16,
  // above 15, and gets an exponent; 0.0001 has scale -3 and is still written out; 123.45 has scale
  // 3 within five digits and is split there; 1000 has one digit and scale 4, so three zeros
  // follow.
  if (scale > std::max(length, precision) || scale < -3) {
    out += digits[0];
    if (length > 1) out.append(1, '.').append(digits, 1);
    out += exponent < 0 ? "E-" : "E+";
    const int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude < 10) out += '0';
    out += std::to_string(magnitude);
  } else if (scale <= 0) {
    out.append("0.").append(static_cast<size_t>(-scale), '0').append(digits);
  } else if (scale >= length) {
    out.append(digits).append(static_cast<size_t>(scale - length), '0');
  } else {
    out.append(digits, 0, static_cast<size_t>(scale)).append(1, '.').append(digits, static_cast<size_t>(scale));
  }
  return out;
}

}  // namespace

// The lead byte gives the length and the top bits, and each continuation byte adds six more: E2 80
// 83 goes 0x2, 0x80, 0x2003. `offset` must be inside the text, as the lead byte is read unchecked.
// Every failure returns 1, so a caller's loop always moves on.
size_t DecodeUtf8(std::string_view text, size_t offset, char32_t& codePoint, bool& valid) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(offset);
  codePoint = lead;
  valid = false;
  if (lead < 0x80) {
    valid = true;
    return 1;
  }
  size_t length;
  char32_t minimum;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, minimum = 0x80, codePoint = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, minimum = 0x800, codePoint = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, minimum = 0x10000, codePoint = lead & 0x07;
  } else {
    return 1;
  }
  if (offset + length > text.size()) {
    codePoint = lead;
    return 1;
  }
  for (size_t i = 1; i < length; ++i) {
    if ((byte(offset + i) & 0xC0) != 0x80) {
      codePoint = lead;
      return 1;
    }
    codePoint = (codePoint << 6) | (byte(offset + i) & 0x3F);
  }
  // The minimum rejects overlong forms: C0 A0 would otherwise decode to 0x20, a space. Surrogates
  // and values past U+10FFFF are not valid UTF-8 either.
  if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
    codePoint = lead;
    return 1;
  }
  valid = true;
  return length;
}

std::string_view TrimStart(std::string_view text) {
  while (!text.empty()) {
    char32_t c;
    bool valid;
    size_t length = DecodeUtf8(text, 0, c, valid);
    if (!valid || !IsUnicodeWhiteSpace(c)) break;
    text.remove_prefix(length);
  }
  return text;
}

std::string_view TrimEnd(std::string_view text) {
  while (!text.empty()) {
    // Step back over continuation bytes to the last code point's first byte.
    size_t start = text.size() - 1;
    while (start > 0 && text.size() - start < 4 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
    char32_t c;
    bool valid;
    size_t length = DecodeUtf8(text, start, c, valid);
    // The code point must end exactly at the end of the text. In a space followed by a stray byte
    // 0x80, the step back lands on the space, whose length 1 does not reach the end; without this
    // test the stray byte would be cut off as white space.
    if (!valid || start + length != text.size() || !IsUnicodeWhiteSpace(c)) break;
    text.remove_suffix(length);
  }
  return text;
}

std::string_view Trim(std::string_view text) { return TrimEnd(TrimStart(text)); }

bool ParseInt32(std::string_view text, int32_t& result) {
  result = 0;
  text = TrimNumberWhiteSpace(text);
  // from_chars takes "-" but not "+"; a sign must be followed by a digit.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    // Once the "+" is gone, from_chars would accept a "-", so "+-5" has to be refused here.
    if (text.empty() || !IsDigit(text.front())) return false;
  } else if (text.empty() || !(IsDigit(text.front()) || (text.front() == '-' && text.size() > 1 && IsDigit(text[1])))) {
    return false;
  }
  int32_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
  // Overflow such as "2147483648" sets ec, and trailing characters as in "12a" leave end short of
  // the text; both fail with result still 0.
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  result = value;
  return true;
}

bool ParseDouble(std::string_view text, double& result) {
  result = 0;
  text = TrimNumberWhiteSpace(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (EqualsIgnoringAsciiCase(text, "Infinity")) {
    result = negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    return true;
  }
  if (EqualsIgnoringAsciiCase(text, "NaN")) {
    result = std::numeric_limits<double>::quiet_NaN();
    return true;
  }

  // Check the shape first: from_chars alone would also take "inf", "nan(...)" and hex forms.
  size_t i = 0;
  size_t integerDigits = 0, fractionDigits = 0;
  while (i < text.size() && IsDigit(text[i])) ++i, ++integerDigits;
  const size_t pointAt = i;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) ++i, ++fractionDigits;
  }
  // One digit on either side of the point is enough, so "." or a bare sign fails.
  if (integerDigits + fractionDigits == 0) return false;
  const size_t mantissaEnd = i;
  int64_t exponent = 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool negativeExponent = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
    size_t exponentDigits = 0;
    while (i < text.size() && IsDigit(text[i])) {
      // The cap keeps a long run of exponent digits from overflowing int64_t, while staying large
      // enough to decide between infinity and zero for text of ordinary length.
      exponent = std::min<int64_t>(exponent * 10 + (text[i] - '0'), 1'000'000'000);
      ++i, ++exponentDigits;
    }
    if (exponentDigits == 0) return false;
    if (negativeExponent) exponent = -exponent;
  }
  if (i != text.size()) return false;

  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  if (ec == std::errc::result_out_of_range) {
    // Past the double range: the position of the first significant digit says which way.
    int64_t magnitude = 0;
    // from_chars does not tell overflow from underflow, so the decimal position of the first
    // nonzero digit is added to the exponent. "123e400" gives 3 + 400, hence infinity;
    // "0.001e-400" gives -2 - 400, hence zero.
    size_t firstSignificant = text.substr(0, mantissaEnd).find_first_not_of("0.");
    if (firstSignificant == std::string_view::npos) {
      value = 0;
    } else {
      magnitude = firstSignificant < pointAt ? static_cast<int64_t>(pointAt - firstSignificant)
                                             : -static_cast<int64_t>(firstSignificant - pointAt - 1);
      value = magnitude + exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
  } else if (ec != std::errc() || end != text.data() + text.size()) {
    return false;
  }
  result = negative ? -value : value;
  return true;
}

std::string FormatDouble(double value) { return FormatFloating(value, 15); }

std::string FormatFloat(float value) { return FormatFloating(value, 7); }

// Works by ranges whose capitals lie a fixed distance from their small letters, with the
// exceptions tested apart. The result can need fewer UTF-8 bytes than the input: U+0130 takes two
// and becomes the one-byte "i".
char32_t SimpleLower(char32_t c) {
  if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 32 : c;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  if (c < 0x100) return c;
  if (c <= 0x17F) {
    if (c == 0x130) return U'i';
    if (c == 0x178) return 0xFF;
    // Here capitals are even and the small letter follows, as U+0100 to U+0101; in the next ranges
    // capitals are odd, as U+0139 to U+013A.
    if ((c <= 0x12F) || (c >= 0x132 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return (c % 2 == 0) ? c + 1 : c;
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c % 2 == 1) ? c + 1 : c;
    return c;
  }
  if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 32;
  if (c == 0x386) return 0x3AC;
  if (c >= 0x388 && c <= 0x38A) return c + 37;
  if (c == 0x38C) return 0x3CC;
  if (c == 0x38E || c == 0x38F) return c + 63;
  if (c >= 0x410 && c <= 0x42F) return c + 32;
  if (c >= 0x400 && c <= 0x40F) return c + 80;
  return c;
}

}  // namespace Game::Configuration::Detail
