#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Render {

// RGBA32 pixels, four bytes a pixel, rows from the top.
struct DecodedImage {
  int Width = 0;
  int Height = 0;
  std::vector<uint8_t> Rgba;
};

// Turns PNG or JPEG bytes into pixels. The SDL layer implements it; the render layer stays free of SDL.
class IImageDecoder {
 public:
  virtual ~IImageDecoder() = default;
  // Nullopt, with `error` saying why, when the bytes are no image this decoder can read.
  virtual std::optional<DecodedImage> Decode(std::span<const uint8_t> bytes, std::string& error) const = 0;
};

}  // namespace Render
