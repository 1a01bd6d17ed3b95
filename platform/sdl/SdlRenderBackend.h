#pragma once
#include <map>
#include <optional>
#include <string>

#include "platform/render/IImageDecoder.h"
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
// render targets, blend modes, and the one conversion from our bottom-left pixels to SDL's top-left
// ones. Where no renderer can be made for the window (the dummy video driver may refuse), it draws
// with SDL's software renderer onto a surface of the window's size, so the drawing code still runs
// headless. The erasing blend is a custom SDL blend mode; SDL's software renderer has none, and then
// SupportsBlendMode says so.
class SdlRenderBackend final : public Render::IRenderBackend {
 public:
  // The window must outlive this. Throws std::runtime_error when not even the software renderer starts.
  SdlRenderBackend(SdlBackend& window, Engine::ILog& log);
  ~SdlRenderBackend() override;
  SdlRenderBackend(const SdlRenderBackend&) = delete;
  SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

  Render::TextureHandle CreateTexture(const Render::Texture& texture) override;
  Render::TextureHandle CreateRenderTarget(int width, int height) override;
  void ReleaseTexture(Render::TextureHandle handle) override;
  void SetRenderTarget(Render::TextureHandle target) override;
  void Clear(Engine::Color color) override;
  bool SupportsRenderTargets() const override { return _renderTargets; }
  bool SupportsBlendMode(Render::BlendMode mode) const override;
  void BeginFrame(Engine::ScreenSize screen, Engine::Color clear) override;
  void SetClip(std::optional<Engine::Rect> screenRect) override;
  void DrawQuad(const Render::QuadDraw& quad) override;
  void DrawText(const Render::QuadDraw& quad) override { DrawQuad(quad); }
  void EndFrame() override;
  Engine::ScreenSize OutputSize() const override;
  void DrawHole(const Render::HoleDraw& hole) override;

  // What the current target (the screen unless a render target is set) holds now, as RGBA32 rows
  // from the top; none when it cannot be read. The software renderer keeps the last frame after
  // EndFrame; an accelerated one only between the last draw and EndFrame.
  std::optional<Render::DecodedImage> ReadPixels() const;
  // The same written as a PNG.
  bool SaveScreenshot(const std::string& path) const;
  bool IsDrawingOnSurface() const { return _surface != nullptr; }
  // SDL's name of the renderer in use ("opengl", "software", ...).
  std::string RendererName() const;

 private:
  struct Uploaded {
    SDL_Texture* Texture = nullptr;
    bool IsTarget = false;
    int Height = 0;
  };
  // The height of what is drawn on now, for the flip to SDL's rows.
  int CurrentHeight() const;
  bool ProbeBlendMode(int mode) const;

  Engine::ILog& _log;
  SDL_Renderer* _renderer = nullptr;
  SDL_Surface* _surface = nullptr;  // the fallback target
  std::map<Render::TextureHandle, Uploaded> _textures;
  Render::TextureHandle _next = 1;
  Render::TextureHandle _target = 0;
  bool _clipEmpty = false;
  bool _renderTargets = false;
  int _eraseAlphaMode = 0;  // the composed SDL_BlendMode
  bool _eraseAlpha = false;
};

}  // namespace Sdl
