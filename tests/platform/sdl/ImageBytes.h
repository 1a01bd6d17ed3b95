#pragma once
#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <cstdint>
#include <vector>

// Encodes RGBA32 pixels (rows from the top) as PNG, or JPEG when asked, through SDL2_image.
inline std::vector<uint8_t> EncodeImage(int w, int h, std::vector<uint8_t> rgba, bool jpeg = false) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
  std::vector<uint8_t> buffer(1 << 20);
  SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
  int result = jpeg ? IMG_SaveJPG_RW(s, rw, 0, 95) : IMG_SavePNG_RW(s, rw, 0);
  Sint64 size = SDL_RWtell(rw);
  SDL_RWclose(rw);
  SDL_FreeSurface(s);
  if (result != 0 || size <= 0) return {};
  buffer.resize(static_cast<size_t>(size));
  return buffer;
}

// A w×h image, its top half one colour and its bottom half another.
inline std::vector<uint8_t> TwoBands(int w, int h, std::array<uint8_t, 4> top, std::array<uint8_t, 4> bottom) {
  std::vector<uint8_t> rgba;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      auto& c = y < h / 2 ? top : bottom;
      rgba.insert(rgba.end(), c.begin(), c.end());
    }
  return rgba;
}
