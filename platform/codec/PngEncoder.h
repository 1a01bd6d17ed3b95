#pragma once
#include <cstdint>
#include <span>
#include <vector>

namespace Codec {

// Writes pictures as PNG (8-bit RGBA, no interlace). The same pixels always give the same bytes.
// The content build writes its atlas pages with it, and the game its cached pictures.
class PngEncoder {
 public:
  // `rgba` holds width × height × 4 bytes, rows from the top; throws std::invalid_argument otherwise.
  static std::vector<uint8_t> Encode(int width, int height, std::span<const uint8_t> rgba);
};

}  // namespace Codec
