/*
 * Decodes image bytes in memory into RGBA pixels, passing on the library's message when a step
 * fails.
 */
#include "platform/sdl/SdlImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>


#include "platform/sdl/SdlSurfacePixels.h"

namespace Sdl {

std::optional<Render::DecodedImage> SdlImageDecoder::Decode(std::span<const uint8_t> bytes, std::string& error) const {
  if (bytes.empty()) {
    error = "no bytes";
    return std::nullopt;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) {
    error = SDL_GetError();
    return std::nullopt;
  }
  // The 1 makes SDL_image close the stream, on failure too.
  SDL_Surface* surface = IMG_Load_RW(rw, 1);
  if (!surface) {
    error = IMG_GetError();
    return std::nullopt;
  }
  auto image = SurfacePixels(surface, error);
  // Freed whether or not the conversion gave pixels.
  SDL_FreeSurface(surface);
  return image;
}

}  // namespace Sdl
