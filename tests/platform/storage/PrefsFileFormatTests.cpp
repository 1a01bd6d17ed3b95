/*
 * Checks that Decode gives back exactly what Encode was given and refuses bytes that were damaged
 * or that break the format's rules. Cuts and flipped bits are made on encoded files, while the
 * last test builds its files by hand from a header, length-prefixed entries and a checksum.
 * Sealing those by hand gets them past the checksum, so that the checks on the body itself have to
 * refuse them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/storage/PrefsFileFormat.h"

namespace {

using Storage::PrefsFileFormat;

PrefsFileFormat::Entries Sample() {
  return {
      {"data", "AAEAAAD/////AQAAAAAAAAAMAgAAAA=="},
      {"c", "latin c"},
      {"\xD1\x81", "cyrillic es"},  // U+0441 looks like "c" and must stay its own key
      {"Player", ""},
      {"", "an empty key is a key"},
      {"bytes", std::string("a\0b\xFF", 4)},
  };
}

TEST(PrefsFileFormat, RoundTripsEveryKeyAndValueByteForByte) {
  auto entries = Sample();
  auto bytes = PrefsFileFormat::Encode(entries);
  std::string error;
  auto decoded = PrefsFileFormat::Decode(bytes, error);
  ASSERT_TRUE(decoded) << error;
  EXPECT_EQ(*decoded, entries);
  EXPECT_NE(decoded->at("c"), decoded->at("\xD1\x81"));

  auto empty = PrefsFileFormat::Decode(PrefsFileFormat::Encode({}), error);
  ASSERT_TRUE(empty) << error;
  EXPECT_TRUE(empty->empty());
}

TEST(PrefsFileFormat, EveryTruncationAndEveryFlippedByteIsRefused) {
  const auto bytes = PrefsFileFormat::Encode(Sample());
  std::string error;
  // Starts with the empty input and stops one byte short of the full size, since the whole file
  // would rightly decode.
  for (size_t length = 0; length < bytes.size(); ++length) {
    std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
    EXPECT_FALSE(PrefsFileFormat::Decode(cut, error)) << "cut at " << length;
  }
  for (size_t at = 0; at < bytes.size(); ++at) {
    auto flipped = bytes;
    // XOR with a non-zero mask changes the byte whatever its value, so no round tests an undamaged
    // file.
    flipped[at] ^= 0x10;
    EXPECT_FALSE(PrefsFileFormat::Decode(flipped, error)) << "flipped at " << at;
  }
  auto longer = bytes;
  longer.push_back(0);
  EXPECT_FALSE(PrefsFileFormat::Decode(longer, error));
}

// Files whose checksum is right but whose body breaks the rules: a writer bug or a forged file.
TEST(PrefsFileFormat, WellSealedButMalformedBodiesAreRefused) {
  // Appends the checksum of all the bytes before it, magic and count included, low byte first. The
  // body is taken by value, so the caller's copy stays unsealed.
  auto seal = [](std::vector<uint8_t> body) {
    // A CRC-32 of our own, so that the test does not lean on the code it checks.
    uint32_t crc = 0xFFFFFFFFu;
    for (uint8_t b : body) {
      crc ^= b;
      for (int k = 0; k < 8; ++k) crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
    }
    crc ^= 0xFFFFFFFFu;
    for (int i = 0; i < 4; ++i) body.push_back(static_cast<uint8_t>(crc >> (8 * i)));
    return body;
  };
  auto header = [](uint32_t count) {
    std::vector<uint8_t> b(PrefsFileFormat::Magic.begin(), PrefsFileFormat::Magic.end());
    // The count goes low byte first: 2 becomes 02 00 00 00.
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(count >> (8 * i)));
    return b;
  };
  // Key and value are each written as a four-byte length and then the bytes, so "a" and "1" become
  // 01 00 00 00 61 01 00 00 00 31.
  auto entry = [](std::vector<uint8_t>& b, const std::string& key, const std::string& value) {
    for (const std::string* s : {&key, &value}) {
      for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(s->size() >> (8 * i)));
      b.insert(b.end(), s->begin(), s->end());
    }
  };

  std::string error;
  {
    auto body = header(1);
    entry(body, "a", "1");
    ASSERT_TRUE(PrefsFileFormat::Decode(seal(body), error)) << "the helpers themselves must be right: " << error;
  }
  struct Case {
    const char* Name;
    std::vector<uint8_t> Body;
  };
  std::vector<Case> cases;
  // No entry follows the header, so the count alone promises data that is not there.
  cases.push_back({"a count of four billion", header(0xFFFFFFFFu)});
  {
    // The count matches the entries here and in the next case, which leaves the key order as the
    // only fault.
    auto body = header(2);
    entry(body, "b", "1");
    entry(body, "a", "2");
    cases.push_back({"keys out of order", body});
  }
  {
    auto body = header(2);
    entry(body, "a", "1");
    entry(body, "a", "2");
    cases.push_back({"a repeated key", body});
  }
  {
    auto body = header(1);
    entry(body, "a", "1");
    body.push_back('x');
    cases.push_back({"a byte after the last entry", body});
  }
  {
    auto body = header(1);
    for (int i = 0; i < 4; ++i) body.push_back(0xFF);  // key length far past the end
    body.push_back('a');
    cases.push_back({"a length past the end", body});
  }
  for (const auto& c : cases) EXPECT_FALSE(PrefsFileFormat::Decode(seal(c.Body), error)) << c.Name;
}

}  // namespace
