#include "platform/codec/Base64.h"

#include "platform/codec/FormatError.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Codec::Base64;
using Codec::FormatError;

namespace {
std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }
}  // namespace

TEST(Base64, EncodesAndDecodesTheRfc4648Vectors) {
  struct Case { const char* plain; const char* encoded; };
  for (auto c : {Case{"", ""}, Case{"f", "Zg=="}, Case{"fo", "Zm8="}, Case{"foo", "Zm9v"},
                 Case{"foob", "Zm9vYg=="}, Case{"fooba", "Zm9vYmE="}, Case{"foobar", "Zm9vYmFy"}}) {
    EXPECT_EQ(Base64::Encode(Bytes(c.plain)), c.encoded) << c.plain;
    EXPECT_EQ(Base64::Decode(c.encoded), Bytes(c.plain)) << c.encoded;
  }
}

TEST(Base64, UsesPlusAndSlashAndRoundTripsEveryByte) {
  EXPECT_EQ(Base64::Encode(std::vector<uint8_t>{0xFB, 0xFF, 0xBF}), "+/+/");
  EXPECT_EQ(Base64::Decode("+/+/"), (std::vector<uint8_t>{0xFB, 0xFF, 0xBF}));

  std::vector<uint8_t> all;
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<uint8_t>(i));
  for (size_t length : {size_t{254}, size_t{255}, size_t{256}}) {
    std::vector<uint8_t> part(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(length));
    std::string text = Base64::Encode(part);
    EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos);
    EXPECT_EQ(Base64::Decode(text), part) << length;
  }
}

TEST(Base64, RejectsMalformedText) {
  for (const char* bad : {
           "Zg",        // no padding
           "Zg=",       // short padding
           "Zm9",       // length not a multiple of 4
           "Zm9vY",     // one stray character
           "Z===",      // three padding characters
           "====",      // padding only
           "Zg==Zg==",  // padding in the middle
           "Zm=v",      // padding before data
           "Zm9v\n",    // line break
           "Zm9 v",     // space
           " Zm9v",     // leading space
           "Zm9-",      // URL-safe alphabet is not standard
           "Zm9_",
           "Zm9\x80",   // non-ASCII byte
           "Zh==",      // bits set under the padding
           "Zm9=",      // likewise for one padding character
       }) {
    EXPECT_THROW(Base64::Decode(bad), FormatError) << '"' << bad << '"';
  }
}

TEST(Base64, FormatErrorIsARuntimeError) {
  try {
    Base64::Decode("!!!!");
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()), "");
  }
}

// Stored tables are some KiB long, and long texts go through other paths than short ones: every
// byte value must survive, and one bad character anywhere must be found.
TEST(Base64, LongTextsRoundTripAndABadCharacterAnywhereIsRefused) {
  std::vector<uint8_t> data(1000);
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 37 + i / 7);
  for (size_t length : {size_t{16}, size_t{17}, size_t{47}, size_t{48}, size_t{1000}}) {
    std::vector<uint8_t> part(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(length));
    EXPECT_EQ(Base64::Decode(Base64::Encode(part)), part) << length;
  }

  const std::string text = Base64::Encode(data);
  for (size_t position :
       {size_t{0}, size_t{5}, size_t{15}, size_t{16}, size_t{700}, text.size() - 9, text.size() - 5}) {
    for (char bad : {'=', '-', ' ', '\x80', '\xFF', '\0', '@', '`', '{', ':'}) {
      std::string broken = text;
      broken[position] = bad;
      try {
        Base64::Decode(broken);
        ADD_FAILURE() << "accepted " << static_cast<int>(bad) << " at " << position;
      } catch (const FormatError& e) {
        EXPECT_EQ(std::string(e.what()), "Base64: invalid character at position " + std::to_string(position));
      }
    }
  }
}
