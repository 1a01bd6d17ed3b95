#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace Render {
class IImageDecoder;
class Texture;
}  // namespace Render

namespace Game::Managers::PromoServiceManager {

// Turns the bytes of a promotion picture into a texture, defensively: the bytes must be a PNG or a
// JPEG of a sensible size according to their own header before the decoder sees them, and the
// decoder must give what the header promised.
class PromoPicture {
 public:
  // Bigger downloads and cache files are refused unread.
  static constexpr size_t MaxBytes = 4u * 1024 * 1024;
  // Neither side may exceed this many pixels.
  static constexpr int MaxSide = 1024;

  struct Header {
    int Width = 0;
    int Height = 0;
  };
  // The size a PNG or JPEG header announces; a zero size for anything else.
  static Header Probe(std::span<const uint8_t> bytes);
  // Whether the bytes begin as a PNG does.
  static bool IsPng(std::span<const uint8_t> bytes);
  // The picture, or null with `error` saying why.
  static std::shared_ptr<const Render::Texture> Decode(const Render::IImageDecoder& decoder,
                                                       std::span<const uint8_t> bytes, std::string& error);
};

}  // namespace Game::Managers::PromoServiceManager
