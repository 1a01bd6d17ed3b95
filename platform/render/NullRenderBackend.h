#pragma once
#include <map>
#include <vector>

#include "platform/render/IRenderBackend.h"

namespace Render {

// Draws nothing. It keeps the screen size it was given, so layout and camera maths work headless,
// and records the last frame's draws so tests can read what would have been on screen.
class NullRenderBackend final : public IRenderBackend {
 public:
  enum class DrawKind : int32_t { Quad = 0, Text = 1 };
  struct RecordedDraw {
    DrawKind Kind = DrawKind::Quad;
    QuadDraw Quad;
    std::optional<Engine::Rect> Clip;
  };

  explicit NullRenderBackend(Engine::ScreenSize screen = {}) : _screen(screen) {}

  TextureHandle CreateTexture(const Texture& texture) override;
  void ReleaseTexture(TextureHandle handle) override;
  void BeginFrame(Engine::ScreenSize screen, Engine::Color clear) override;
  void SetClip(std::optional<Engine::Rect> screenRect) override { _clip = screenRect; }
  void DrawQuad(const QuadDraw& quad) override { _drawing.push_back({DrawKind::Quad, quad, _clip}); }
  void DrawText(const QuadDraw& quad) override { _drawing.push_back({DrawKind::Text, quad, _clip}); }
  void EndFrame() override;
  Engine::ScreenSize OutputSize() const override { return _screen; }

  // The draws of the last finished frame, in order.
  const std::vector<RecordedDraw>& LastFrame() const { return _lastFrame; }
  Engine::Color LastClearColor() const { return _clear; }
  int FramesDrawn() const { return _frames; }
  int LiveTextureCount() const { return static_cast<int>(_textures.size()); }
  // Width and height of a live texture; {0, 0} for an unknown handle.
  Engine::Vec2 TextureSize(TextureHandle handle) const;

 private:
  Engine::ScreenSize _screen;
  Engine::Color _clear;
  std::optional<Engine::Rect> _clip;
  std::vector<RecordedDraw> _drawing;
  std::vector<RecordedDraw> _lastFrame;
  std::map<TextureHandle, Engine::Vec2> _textures;
  TextureHandle _next = 1;
  int _frames = 0;
};

}  // namespace Render
