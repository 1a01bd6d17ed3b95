#pragma once
#include <sstream>
#include <string>

#include "platform/render/IImageDecoder.h"

// Reads "W H r g b a" as a solid image, so render tests need no real codec.
class FakeImageDecoder final : public Render::IImageDecoder {
 public:
  std::optional<Render::DecodedImage> Decode(std::span<const uint8_t> bytes, std::string& error) const override {
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    int w = 0, h = 0, r = 0, g = 0, b = 0, a = 0;
    if (!(in >> w >> h >> r >> g >> b >> a) || w <= 0 || h <= 0) {
      error = "not a fake image";
      return std::nullopt;
    }
    Render::DecodedImage image{w, h, {}};
    for (int i = 0; i < w * h; ++i)
      image.Rgba.insert(image.Rgba.end(), {uint8_t(r), uint8_t(g), uint8_t(b), uint8_t(a)});
    return image;
  }
};

inline std::vector<uint8_t> FakeImage(const std::string& text) { return {text.begin(), text.end()}; }
