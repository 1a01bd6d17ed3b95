/*
 * Covers the conversions between an INI value's raw text and strings, integers, booleans and
 * doubles, in both directions. Most tests walk a table of texts and compare the result with the
 * expected one or with a fallback. A value can also hold no text at all, which is kept apart from
 * empty text throughout. The numeric tests fix a format that does not depend on locale and that
 * reads back to the same double.
 */
#include "kernel/Configuration/IniValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using Game::Configuration::IniValue;

// The outer spaces go first, then one pair of quotes, then the spaces inside them unless the first
// argument asks to keep those. With the second argument false the quotes count as ordinary text.
TEST(IniValue, GetStringWithAndWithoutOuterQuotes) {
  const IniValue quoted("\"  x  \"");
  EXPECT_EQ(quoted.GetString(), "x");
  EXPECT_EQ(quoted.GetString(true), "  x  ");
  EXPECT_EQ(quoted.GetString(false, false), "\"  x  \"");

  // Preserving acts on what is left once the quotes are gone. Spaces outside a quote pair are
  // dropped even then, while text without quotes keeps its outer spaces.
  struct Case { std::optional<std::string> value; bool quotes; bool preserve; const char* expected; };
  const std::vector<Case> cases{
      {std::nullopt, true, false, ""},
      {"  plain  ", true, false, "plain"},
      {"  plain  ", true, true, "  plain  "},
      {" \" padded quotes \" ", true, false, "padded quotes"},
      {" \" padded quotes \" ", true, true, " padded quotes "},
      {"\"", true, false, "\""},            // one quote is not a pair
      {"\"\"", true, false, ""},
      {"\"a\"b\"", true, false, "a\"b"},    // inner quotes stay, no escapes
      {"\"open", true, false, "\"open"},
      {"\"a\"", false, true, "\"a\""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IniValue(c.value).GetString(c.quotes, c.preserve), c.expected) << c.value.value_or("<none>");
}

TEST(IniValue, IntConversionTable) {
  struct Case { const char* text; int32_t expected; };
  // The fallback -1 marks a refused text. 2147483648 is one too large and is refused, not wrapped.
  // White space is trimmed at the ends only, including the two-byte no-break space; its literal is
  // split before the 5 because a hex escape would otherwise take that digit in.
  for (auto c : {Case{" 42 ", 42}, Case{"4.2", -1}, Case{"0x10", -1}, Case{"+7", 7}, Case{"-7", -7},
                 Case{"\t-0\r", 0}, Case{"2147483647", 2147483647}, Case{"-2147483648", INT32_MIN},
                 Case{"2147483648", -1}, Case{"", -1}, Case{"   ", -1}, Case{"+", -1}, Case{"+-1", -1},
                 Case{"--1", -1}, Case{"- 1", -1}, Case{"1 2", -1}, Case{"1,000", -1}, Case{"12abc", -1},
                 Case{"\xC2\xA0" "5\xC2\xA0", 5}}) {
    EXPECT_EQ(IniValue(c.text).ToInt(-1), c.expected) << '"' << c.text << '"';
  }
  // Starts at 99 to show that a failed conversion writes 0 and does not leave the variable alone.
  int32_t result = 99;
  EXPECT_FALSE(IniValue("4.2").TryConvertInt(result));
  EXPECT_EQ(result, 0);
  EXPECT_FALSE(IniValue::Default.TryConvertInt(result));
  EXPECT_EQ(IniValue::Default.ToInt(-1), -1);
}

TEST(IniValue, BoolConversionTable) {
  struct Case { const char* text; bool converts; bool value; };
  for (auto c : {Case{" TRUE ", true, true}, Case{"true", true, true}, Case{"False", true, false},
                 Case{"yes", false, false}, Case{"1", false, false}, Case{"", false, false},
                 Case{"tru e", false, false}}) {
    // Starts as true, so a false in the rows that do not convert proves that the call wrote it.
    bool result = true;
    EXPECT_EQ(IniValue(c.text).TryConvertBool(result), c.converts) << c.text;
    EXPECT_EQ(result, c.value) << c.text;
  }
  // The argument is returned only when the text does not convert: "yes" gives whatever was passed,
  // while "false" converts and overrides a fallback of true.
  EXPECT_FALSE(IniValue("yes").ToBool(false));
  EXPECT_TRUE(IniValue("yes").ToBool(true));
  EXPECT_FALSE(IniValue("false").ToBool(true));
  EXPECT_TRUE(IniValue::Default.ToBool(true));
}

// Numbers too large for a double convert to infinity and those too small to 0; neither counts as a
// failure. A bare point, an exponent without digits, hexadecimal and the short form "inf" are
// refused.
TEST(IniValue, DoubleConversionTable) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case { const char* text; double expected; };
  for (auto c : {Case{"1e3", 1000}, Case{" -2.5 ", -2.5}, Case{"+.5", 0.5}, Case{"5.", 5}, Case{"1E-2", 0.01},
                 Case{"1e+2", 100}, Case{"Infinity", inf}, Case{"-infinity", -inf}, Case{"1e400", inf},
                 Case{"-1e400", -inf}, Case{"1e-400", 0}, Case{"0.000000000000000000001e-390", 0},
                 Case{"123456789012345678901234567890e-20", 1234567890.1234567}}) {
    EXPECT_DOUBLE_EQ(IniValue(c.text).ToDouble(-1), c.expected) << c.text;
  }
  // NaN is not equal to itself, so it needs isnan and cannot sit in the table.
  EXPECT_TRUE(std::isnan(IniValue("NaN").ToDouble(-1)));
  for (const char* bad : {"", ".", "e5", "1e", "1e+", "1,5", "0x10", "inf", "nan(1)", "1.2.3", "- 1", "1 e5", "++1"}) {
    double result = 0;
    EXPECT_FALSE(IniValue(bad).TryConvertDouble(result)) << bad;
    // Bad text leaves NaN in the result, unlike a value with no text, which leaves 0 as the last
    // check shows. Both make the call return false.
    EXPECT_TRUE(std::isnan(result)) << bad;
    EXPECT_EQ(IniValue(bad).ToDouble(-1), -1) << bad;
  }
  double result = 5;
  EXPECT_FALSE(IniValue::Default.TryConvertDouble(result));
  EXPECT_EQ(result, 0);
}

// Doubles are written in full up to 1e14 and with an exponent from 1e15; small ones switch between
// 0.0001 and 0.00001. Floats use their own digits, so 0.1f is "0.1" and not its longer double
// expansion. For them the switch is not a plain size limit: 1e7f becomes "1E+07", yet the larger
// 16777216 is written out.
TEST(IniValue, NumbersAndBoolsBecomeInvariantText) {
  struct Case { IniValue value; const char* text; };
  const std::vector<Case> cases{
      {IniValue(0.5), "0.5"},
      {IniValue(1e3), "1000"},
      {IniValue(0.1), "0.1"},
      {IniValue(-2.25), "-2.25"},
      {IniValue(1.0 / 3.0), "0.3333333333333333"},
      {IniValue(1e14), "100000000000000"},
      {IniValue(1e15), "1E+15"},
      {IniValue(123456789012345678.0), "1.2345678901234568E+17"},
      {IniValue(0.0001), "0.0001"},
      {IniValue(0.00001), "1E-05"},
      {IniValue(1.5e-300), "1.5E-300"},
      {IniValue(0.0), "0"},
      {IniValue(-0.0), "-0"},
      {IniValue(std::numeric_limits<double>::infinity()), "Infinity"},
      {IniValue(-std::numeric_limits<double>::infinity()), "-Infinity"},
      {IniValue(std::numeric_limits<double>::quiet_NaN()), "NaN"},
      {IniValue(0.1f), "0.1"},
      {IniValue(1234567.0f), "1234567"},
      {IniValue(16777216.0f), "16777216"},
      {IniValue(1e7f), "1E+07"},
      {IniValue(3.4028235e38f), "3.4028235E+38"},
      {IniValue(static_cast<int8_t>(-128)), "-128"},
      {IniValue(static_cast<uint8_t>(255)), "255"},
      {IniValue(static_cast<int16_t>(-32768)), "-32768"},
      {IniValue(static_cast<uint16_t>(65535)), "65535"},
      {IniValue(INT32_MIN), "-2147483648"},
      {IniValue(UINT32_MAX), "4294967295"},
      {IniValue(true), "True"},
      {IniValue(false), "False"},
      {IniValue("text"), "text"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.value.Value, c.text);
}

TEST(IniValue, DoublesReadBackExactly) {
  // Includes the smallest and the largest positive double. Equality is exact here, because a text
  // one digit short would already give a neighbouring number.
  for (double d : {0.1, 1.0 / 3.0, 2.0 / 3.0, 1e-7, 123.456, 6.02214076e23, 5e-324, 1.7976931348623157e308, -42.0}) {
    EXPECT_EQ(IniValue(IniValue(d).ToString()).ToDouble(), d) << IniValue(d).ToString();
  }
}

// Both kinds print as an empty string, so ToString cannot tell them apart. Value and equality can,
// and a null character pointer counts as no text.
TEST(IniValue, NoTextIsNotEmptyText) {
  EXPECT_FALSE(IniValue::Default.Value);
  EXPECT_FALSE(IniValue(static_cast<const char*>(nullptr)).Value);
  EXPECT_EQ(IniValue::Default.ToString(), "");
  EXPECT_EQ(IniValue("").Value, "");
  EXPECT_NE(IniValue(""), IniValue::Default);
}
