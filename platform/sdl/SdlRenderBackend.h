#pragma once
#include <map>
#include <string>

#include "platform/render/IRenderBackend.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace Engine {
class ILog;
}

namespace Sdl {

class SdlBackend;

// Draws through SDL_Renderer onto the window: textures with colour and alpha modulation, clip rects,
// and the one conversion from our bottom-left screen pixels to SDL's top-left ones. Where no renderer
// can be made for the window (the dummy video driver may refuse), it draws with SDL's software
// renderer onto a surface of the window's size, so the drawing code still runs headless.
class SdlRenderBackend final : public Render::IRenderBackend {
 public:
  // The window must outlive this. Throws std::runtime_error when not even the software renderer starts.
  SdlRenderBackend(SdlBackend& window, Engine::ILog& log);
  ~SdlRenderBackend() override;
  SdlRenderBackend(const SdlRenderBackend&) = delete;
  SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

  Render::TextureHandle CreateTexture(const Render::Texture& texture) override;
  void ReleaseTexture(Render::TextureHandle handle) override;
  void BeginFrame(Engine::ScreenSize screen, Engine::Color clear) override;
  void SetClip(std::optional<Engine::Rect> screenRect) override;
  void DrawQuad(const Render::QuadDraw& quad) override;
  void DrawText(const Render::QuadDraw& quad) override { DrawQuad(quad); }
  void EndFrame() override;
  Engine::ScreenSize OutputSize() const override;

  // Writes what the target holds now as a PNG. The software renderer keeps the last frame after
  // EndFrame; an accelerated one only between the last draw and EndFrame.
  bool SaveScreenshot(const std::string& path) const;
  bool IsDrawingOnSurface() const { return _surface != nullptr; }

 private:
  Engine::ILog& _log;
  SDL_Renderer* _renderer = nullptr;
  SDL_Surface* _surface = nullptr;  // the fallback target
  std::map<Render::TextureHandle, SDL_Texture*> _textures;
  Render::TextureHandle _next = 1;
  bool _clipEmpty = false;
};

}  // namespace Sdl
