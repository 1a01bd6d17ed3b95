#pragma once
#include <map>
#include <vector>

#include "platform/render/IRenderBackend.h"

namespace Render {

// Draws nothing. It keeps the screen size it was given, so layout and camera maths work headless,
// and records the last frame's draws (and where they went) so tests can read what would have been
// on screen or in a render target.
class NullRenderBackend final : public IRenderBackend {
 public:
  enum class DrawKind : int32_t { Quad = 0, Text = 1, Clear = 2 };
  struct RecordedDraw {
    DrawKind Kind = DrawKind::Quad;
    QuadDraw Quad;
    std::optional<Engine::Rect> Clip;
    TextureHandle Target = 0;  // the render target drawn into; 0 is the screen
    Engine::Color ClearColor;  // for a Clear
  };

  explicit NullRenderBackend(Engine::ScreenSize screen = {}) : _screen(screen) {}

  TextureHandle CreateTexture(const Texture& texture) override;
  TextureHandle CreateRenderTarget(int width, int height) override;
  void ReleaseTexture(TextureHandle handle) override;
  void SetRenderTarget(TextureHandle target) override;
  void Clear(Engine::Color color) override;
  bool SupportsRenderTargets() const override { return _renderTargets; }
  bool SupportsBlendMode(BlendMode mode) const override { return mode != BlendMode::EraseAlpha || _eraseAlpha; }
  void BeginFrame(Engine::ScreenSize screen, Engine::Color clear) override;
  void SetClip(std::optional<Engine::Rect> screenRect) override { _clip = screenRect; }
  void DrawQuad(const QuadDraw& quad) override { Record(DrawKind::Quad, quad); }
  void DrawText(const QuadDraw& quad) override { Record(DrawKind::Text, quad); }
  void EndFrame() override;
  Engine::ScreenSize OutputSize() const override { return _screen; }

  // Stands for a back end without render targets, or without the erasing blend (SDL's software
  // renderer has no custom blends).
  void SetSupportsRenderTargets(bool supported) { _renderTargets = supported; }
  void SetSupportsEraseAlpha(bool supported) { _eraseAlpha = supported; }

  // The draws of the last finished frame, in order.
  const std::vector<RecordedDraw>& LastFrame() const { return _lastFrame; }
  // Those of them that went to `target` (0: the screen).
  std::vector<RecordedDraw> LastFrameInto(TextureHandle target) const;
  Engine::Color LastClearColor() const { return _clear; }
  int FramesDrawn() const { return _frames; }
  int LiveTextureCount() const { return static_cast<int>(_textures.size()); }
  // Width and height of a live texture; {0, 0} for an unknown handle.
  Engine::Vec2 TextureSize(TextureHandle handle) const;
  bool IsRenderTarget(TextureHandle handle) const;

 private:
  struct Live {
    Engine::Vec2 Size;
    bool IsTarget = false;
  };
  // Filled in place: a record built aside and copied in costs more than the draw it stands for.
  void Record(DrawKind kind, const QuadDraw& quad) { _drawing.emplace_back(kind, quad, _clip, _target, Engine::Color{}); }

  Engine::ScreenSize _screen;
  Engine::Color _clear;
  std::optional<Engine::Rect> _clip;
  TextureHandle _target = 0;
  std::vector<RecordedDraw> _drawing;
  std::vector<RecordedDraw> _lastFrame;
  std::map<TextureHandle, Live> _textures;
  TextureHandle _next = 1;
  int _frames = 0;
  bool _renderTargets = true;
  bool _eraseAlpha = true;
};

}  // namespace Render
