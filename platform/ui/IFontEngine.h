#pragma once
#include <memory>
#include <string_view>

namespace Render {
class Texture;
}

namespace UI {

struct FontMetrics {
  int Ascent = 0;
  int Descent = 0;     // below the baseline, positive
  int LineHeight = 0;  // baseline to baseline
};

// Measures and renders lines of UTF-8 text in the game's font at a pixel size. SDL_ttf implements
// it; it needs no window, so layout works headless.
class IFontEngine {
 public:
  virtual ~IFontEngine() = default;
  virtual FontMetrics Metrics(int pixelSize) = 0;
  virtual int MeasureWidth(std::string_view utf8, int pixelSize) = 0;
  // One line as white glyphs whose alpha is the coverage; none for empty text or a font failure.
  virtual std::shared_ptr<const Render::Texture> RenderLine(std::string_view utf8, int pixelSize) = 0;
};

}  // namespace UI
