#pragma once
#include <optional>
#include <string>

#include "platform/render/IImageDecoder.h"

struct SDL_Surface;

namespace Sdl {

// A surface of any format as RGBA32 rows from the top; the surface stays the caller's.
std::optional<Render::DecodedImage> SurfacePixels(SDL_Surface* surface, std::string& error);

}  // namespace Sdl
