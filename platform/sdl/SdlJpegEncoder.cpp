/*
 * Encodes RGBA pixels as JPEG in memory: a surface wraps the caller's pixels, and SDL_image writes
 * through a custom stream that appends to a vector.
 */
#include "platform/sdl/SdlJpegEncoder.h"

#include <SDL.h>
#include <SDL_image.h>

namespace Sdl {

std::optional<std::vector<uint8_t>> SdlJpegEncoder::Encode(int width, int height, std::span<const uint8_t> rgba,
                                                           int quality, std::string& error) {
  // Checked before SDL gets the pointer, since SDL cannot tell how long the buffer is.
  if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * size_t(height) * 4) {
    error = "the pixels do not match the size";
    return std::nullopt;
  }
  // The surface only borrows the pixels; SDL_image reads them and never writes.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width, height, 32,
                                                            width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    error = SDL_GetError();
    return std::nullopt;
  }
  // Grows as the encoder writes: a memory stream of our own, read back when it is closed.
  std::vector<uint8_t> out;
  SDL_RWops* rw = SDL_AllocRW();
  rw->hidden.unknown.data1 = &out;
  // The stream can only be written: size and seek answer -1, SDL's sign for unknown or failed, and
  // read gives nothing.
  rw->size = [](SDL_RWops*) -> Sint64 { return -1; };
  rw->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
    auto* buffer = static_cast<std::vector<uint8_t>*>(self->hidden.unknown.data1);
    const auto* bytes = static_cast<const uint8_t*>(data);
    buffer->insert(buffer->end(), bytes, bytes + size * count);
    // SDL counts objects, not bytes, so the full count reports success.
    return count;
  };
  rw->close = [](SDL_RWops* self) -> int {
    // Frees the stream alone; the vector belongs to the function and outlives it.
    SDL_FreeRW(self);
    return 0;
  };
  // The 1 makes SDL_image close the stream, which runs the close function above.
  const int result = IMG_SaveJPG_RW(surface, rw, 1, quality);
  SDL_FreeSurface(surface);
  if (result != 0 || out.empty()) {
    error = IMG_GetError();
    return std::nullopt;
  }
  return out;
}

}  // namespace Sdl
