#pragma once
#include "platform/render/IImageDecoder.h"

namespace Sdl {

// PNG and JPEG through SDL2_image. Needs no window and no SDL_Init, so headless runs decode too.
class SdlImageDecoder final : public Render::IImageDecoder {
 public:
  std::optional<Render::DecodedImage> Decode(std::span<const uint8_t> bytes, std::string& error) const override;
};

}  // namespace Sdl
