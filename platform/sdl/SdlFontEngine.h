#pragma once
#include <map>
#include <memory>
#include <vector>

#include "platform/ui/IFontEngine.h"

namespace Engine {
class ILog;
class IPackagedData;
}  // namespace Engine

namespace Sdl {

// DejaVu Sans through SDL2_ttf, one opened font per pixel size. TTF needs no window.
class SdlFontEngine final : public UI::IFontEngine {
 public:
  static constexpr const char* PackagedFontPath = "fonts/DejaVuSans.ttf";
  static constexpr const char* SystemFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

  // The packaged font when the data holds it, else the system's copy. Without either (or without
  // TTF) it logs an error once and measures and draws nothing.
  SdlFontEngine(const Engine::IPackagedData& data, Engine::ILog& log);
  ~SdlFontEngine() override;
  SdlFontEngine(const SdlFontEngine&) = delete;
  SdlFontEngine& operator=(const SdlFontEngine&) = delete;

  bool HasFont() const { return _ready; }
  UI::FontMetrics Metrics(int pixelSize) override;
  int MeasureWidth(std::string_view utf8, int pixelSize) override;
  std::shared_ptr<const Render::Texture> RenderLine(std::string_view utf8, int pixelSize) override;

 private:
  struct OpenFonts;
  void* FontFor(int pixelSize);

  Engine::ILog& _log;
  std::vector<uint8_t> _fontBytes;  // the opened fonts read from it lazily
  std::unique_ptr<OpenFonts> _fonts;
  bool _ttfStarted = false;
  bool _ready = false;
};

}  // namespace Sdl
