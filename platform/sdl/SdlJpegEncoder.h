#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Sdl {

// JPEG through SDL2_image, for the pictures the content build writes in that format. Needs no
// window and no SDL_Init.
class SdlJpegEncoder {
 public:
  // `rgba` holds width × height × 4 bytes, rows from the top; nothing, with `error` saying why,
  // when the pixels do not match the size or the encoder fails. Alpha is dropped.
  static std::optional<std::vector<uint8_t>> Encode(int width, int height, std::span<const uint8_t> rgba, int quality,
                                                    std::string& error);
};

}  // namespace Sdl
