#pragma once
#include <cstdint>
#include <span>
#include <vector>

namespace Render {
class Texture;
}

namespace Game::ContentBuild {

// Writes atlas pages as PNG (8-bit RGBA, no interlace). The same pixels always give the same bytes.
class PngEncoder {
 public:
  // `rgba` holds width × height × 4 bytes, rows from the top; throws std::invalid_argument otherwise.
  static std::vector<uint8_t> Encode(int width, int height, std::span<const uint8_t> rgba);
  static std::vector<uint8_t> Encode(const Render::Texture& texture);
};

}  // namespace Game::ContentBuild
