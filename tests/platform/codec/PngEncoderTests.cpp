/*
 * Checks the PNG encoder by reading its output back with a small decoder built on zlib. Decode
 * walks the chunks, inflates the collected image data and drops the filter byte of each row, and
 * the test compares the remaining pixels with the input. It accepts just the form expected here,
 * 8-bit RGBA with filter type 0, so another valid PNG form would fail.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/codec/PngEncoder.h"

using Codec::PngEncoder;

namespace {

// PNG integers are big-endian. The caller must make sure that at + 3 lies inside the vector.
uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
  return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | uint32_t(b[at + 3]);
}

struct Decoded {
  uint32_t Width = 0, Height = 0;
  std::vector<uint8_t> Rgba;
};

// Reads back what the encoder writes (one IDAT, filter type 0), checking every chunk's CRC.
Decoded Decode(const std::vector<uint8_t>& png) {
  Decoded out;
  const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  EXPECT_TRUE(std::equal(signature, signature + 8, png.begin()));
  std::vector<uint8_t> idat;
  size_t at = 8;
  bool ended = false;
  // A chunk without data still takes 12 bytes: length, type and CRC, four each.
  while (at + 12 <= png.size()) {
    uint32_t length = U32(png, at);
    std::string type(png.begin() + long(at + 4), png.begin() + long(at + 8));
    // The CRC covers the type and the data but not the length, hence the start at +4 and the 4
    // extra bytes.
    uLong crc = crc32(crc32(0L, Z_NULL, 0), png.data() + at + 4, length + 4);
    EXPECT_EQ(crc, U32(png, at + 8 + length)) << type;
    const uint8_t* data = png.data() + at + 8;
    if (type == "IHDR") {
      out.Width = U32(png, at + 8);
      out.Height = U32(png, at + 12);
      EXPECT_EQ(data[8], 8);  // bit depth
      EXPECT_EQ(data[9], 6);  // RGBA
    } else if (type == "IDAT") {
      idat.insert(idat.end(), data, data + length);
    } else if (type == "IEND") {
      ended = true;
    }
    at += 12 + length;
  }
  EXPECT_TRUE(ended);
  EXPECT_EQ(at, png.size());
  // Each row has a filter byte before its pixels: 5 by 3 gives (5 * 4 + 1) * 3 = 63 bytes.
  std::vector<uint8_t> raw((out.Width * 4 + 1) * out.Height);
  uLongf rawSize = raw.size();
  EXPECT_EQ(uncompress(raw.data(), &rawSize, idat.data(), idat.size()), Z_OK);
  EXPECT_EQ(rawSize, raw.size());
  for (uint32_t y = 0; y < out.Height; ++y) {
    EXPECT_EQ(raw[y * (out.Width * 4 + 1)], 0);
    auto row = raw.begin() + long(y * (out.Width * 4 + 1) + 1);
    out.Rgba.insert(out.Rgba.end(), row, row + long(out.Width * 4));
  }
  return out;
}

}  // namespace

TEST(PngEncoder, WritesPixelsThatReadBackExactly) {
  std::vector<uint8_t> rgba;
  for (int i = 0; i < 5 * 3; ++i) rgba.insert(rgba.end(), {uint8_t(i), uint8_t(255 - i), uint8_t(i * 7), uint8_t(i * 13)});
  auto png = PngEncoder::Encode(5, 3, rgba);
  auto decoded = Decode(png);
  EXPECT_EQ(decoded.Width, 5u);
  EXPECT_EQ(decoded.Height, 3u);
  EXPECT_EQ(decoded.Rgba, rgba);
  EXPECT_EQ(png, PngEncoder::Encode(5, 3, rgba));  // reproducible
}

TEST(PngEncoder, RefusesPixelsThatDoNotMatchTheSize) {
  std::vector<uint8_t> rgba(4 * 4 * 4 - 1);
  EXPECT_THROW(PngEncoder::Encode(4, 4, rgba), std::invalid_argument);
  // No pixels do match a size of 0 by 0, so this is refused for the empty size itself.
  EXPECT_THROW(PngEncoder::Encode(0, 0, {}), std::invalid_argument);
}
