#include "platform/sdl/SdlSurfacePixels.h"

#include <SDL.h>

#include <cstring>

namespace Sdl {

std::optional<Render::DecodedImage> SurfacePixels(SDL_Surface* surface, std::string& error) {
  // A surface in our byte order already is copied as it is: a converted copy would double the
  // memory a large picture takes while it is read.
  const bool converted = surface->format->format != SDL_PIXELFORMAT_RGBA32;
  SDL_Surface* rgba = converted ? SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0) : surface;
  if (!rgba) {
    error = SDL_GetError();
    return std::nullopt;
  }
  Render::DecodedImage image;
  image.Width = rgba->w;
  image.Height = rgba->h;
  image.Rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(image.Rgba.data() + static_cast<size_t>(y) * rgba->w * 4,
                static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                static_cast<size_t>(rgba->w) * 4);
  SDL_UnlockSurface(rgba);
  if (converted) SDL_FreeSurface(rgba);
  return image;
}

}  // namespace Sdl
