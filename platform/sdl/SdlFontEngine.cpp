/*
 * Measures and draws single lines of text with a font whose file is held in memory. The
 * constructor finds the bytes, starts SDL_ttf and tries one size; later calls go through a cache
 * that opens a size when it is first asked for. When no font can be had, the metrics are default
 * ones, widths are 0 and lines are null.
 */
#include "platform/sdl/SdlFontEngine.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/PackagedData.h"
#include "platform/render/Texture.h"
#include "platform/sdl/SdlSurfacePixels.h"

namespace Sdl {

// Defined here so that the header needs no SDL_ttf types.
struct SdlFontEngine::OpenFonts {
  std::map<int, TTF_Font*> BySize;
};

namespace {
std::vector<uint8_t> ReadFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
}  // namespace

SdlFontEngine::SdlFontEngine(const Engine::IPackagedData& data, Engine::ILog& log)
    : _log(log), _fonts(std::make_unique<OpenFonts>()) {
  if (auto bytes = data.ReadBytes(PackagedFontPath)) _fontBytes = std::move(*bytes);
  // An empty packaged file counts as missing and also leads to the system's copy.
  if (_fontBytes.empty()) _fontBytes = ReadFile(SystemFontPath);
  if (_fontBytes.empty()) {
    _log.ErrorF("No font: neither \"{0}\" in the packaged data nor {1}", PackagedFontPath, SystemFontPath);
    return;
  }
  if (TTF_Init() != 0) {
    _log.ErrorF("The font library could not start: {0}", TTF_GetError());
    return;
  }
  _ttfStarted = true;
  // Opening one size shows whether the bytes are a usable font; the result stays in the cache.
  _ready = FontFor(14) != nullptr;
}

SdlFontEngine::~SdlFontEngine() {
  // Fonts must be closed before TTF_Quit, and while the bytes they read from still exist.
  for (auto& [size, font] : _fonts->BySize)
    if (font) TTF_CloseFont(font);
  if (_ttfStarted) TTF_Quit();
}

void* SdlFontEngine::FontFor(int pixelSize) {
  if (!_ttfStarted) return nullptr;
  // Sizes outside the range share the entry at its edge: 0 opens 1 px and 5000 opens 1000 px.
  pixelSize = std::clamp(pixelSize, 1, 1000);
  auto it = _fonts->BySize.find(pixelSize);
  if (it != _fonts->BySize.end()) return it->second;
  // SDL does not copy this memory, so the bytes must stay unchanged while a font is open. The 1
  // below hands the stream to SDL_ttf, which closes it on failure as well.
  SDL_RWops* rw = SDL_RWFromConstMem(_fontBytes.data(), static_cast<int>(_fontBytes.size()));
  TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
  // A failure is remembered as none, so the log gets one line per size, not one per frame.
  if (!font) _log.ErrorF("The font could not be opened at {0} px: {1}", pixelSize, TTF_GetError());
  _fonts->BySize[pixelSize] = font;
  return font;
}

UI::FontMetrics SdlFontEngine::Metrics(int pixelSize) {
  auto* font = static_cast<TTF_Font*>(FontFor(pixelSize));
  if (!font) return {};
  // SDL_ttf gives the descent as a negative number below the baseline; -4 becomes 4 here.
  return {TTF_FontAscent(font), -TTF_FontDescent(font), TTF_FontLineSkip(font)};
}

int SdlFontEngine::MeasureWidth(std::string_view utf8, int pixelSize) {
  auto* font = static_cast<TTF_Font*>(FontFor(pixelSize));
  if (!font || utf8.empty()) return 0;
  int w = 0, h = 0;
  // A string_view need not end in a zero byte, which SDL_ttf relies on.
  std::string text(utf8);
  if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
  return w;
}

std::shared_ptr<const Render::Texture> SdlFontEngine::RenderLine(std::string_view utf8, int pixelSize) {
  auto* font = static_cast<TTF_Font*>(FontFor(pixelSize));
  if (!font || utf8.empty()) return nullptr;
  std::string text(utf8);
  // White glyphs take on whatever tint they are multiplied with when drawn.
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!surface) return nullptr;
  std::string error;
  auto pixels = SurfacePixels(surface, error);
  SDL_FreeSurface(surface);
  if (!pixels || pixels->Width <= 0 || pixels->Height <= 0) return nullptr;
  return std::make_shared<const Render::Texture>(pixels->Width, pixels->Height, std::move(pixels->Rgba));
}

}  // namespace Sdl
