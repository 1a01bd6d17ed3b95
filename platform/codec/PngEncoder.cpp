/*
 * Builds a PNG in memory: Encode puts a filter byte before each pixel row, deflates all rows as
 * one zlib stream and has Chunk frame the header, the data and the end mark.
 */
#include "platform/codec/PngEncoder.h"

#include <zlib.h>

#include <stdexcept>
#include <string>

namespace Codec {

namespace {

// Big-endian, as PNG wants its integers: 258 becomes 00 00 01 02.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(uint8_t(v >> 24));
  out.push_back(uint8_t(v >> 16));
  out.push_back(uint8_t(v >> 8));
  out.push_back(uint8_t(v));
}

void Chunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
  // The length counts the data alone, without the four type bytes.
  PutU32(out, static_cast<uint32_t>(data.size()));
  // The checksum runs from here, so it covers type and data but not the length.
  size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  uLong crc = crc32(0L, Z_NULL, 0);
  crc = crc32(crc, out.data() + start, static_cast<uInt>(out.size() - start));
  PutU32(out, static_cast<uint32_t>(crc));
}

}  // namespace

std::vector<uint8_t> PngEncoder::Encode(int width, int height, std::span<const uint8_t> rgba) {
  // The signs are tested first, since a negative size cast to size_t would turn huge.
  if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * size_t(height) * 4)
    throw std::invalid_argument("PNG: " + std::to_string(rgba.size()) + " bytes are no " + std::to_string(width) +
                                "x" + std::to_string(height) + " RGBA picture");
  // Each row starts with filter type 0 (none).
  const size_t stride = size_t(width) * 4;
  std::vector<uint8_t> raw;
  // A 2x3 picture has a stride of 8 and takes (8 + 1) * 3 = 27 bytes.
  raw.reserve((stride + 1) * size_t(height));
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);
    raw.insert(raw.end(), rgba.begin() + std::ptrdiff_t(y * stride), rgba.begin() + std::ptrdiff_t((y + 1) * stride));
  }
  // Worst-case size going in; compress2 replaces it with the length really written, to which
  // packed is then cut.
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<uint8_t> packed(packedSize);
  if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK)
    throw std::runtime_error("PNG: compression failed");
  packed.resize(packedSize);

  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  PutU32(header, static_cast<uint32_t>(width));
  PutU32(header, static_cast<uint32_t>(height));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter variants, no interlace
  Chunk(out, "IHDR", header);
  Chunk(out, "IDAT", packed);
  Chunk(out, "IEND", {});
  return out;
}

}  // namespace Codec
