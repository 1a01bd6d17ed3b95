#pragma once
#include <algorithm>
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
  void SetClip(std::optional<Engine::Rect> screenRect) override {
    _clip = screenRect;
    _stateChanged = true;
  }
  void DrawQuad(const QuadDraw& quad) override { Record(DrawKind::Quad, quad); }
  void DrawQuads(const QuadDraw* quads, std::size_t count) override;
  void DrawText(const QuadDraw& quad) override { Record(DrawKind::Text, quad); }
  void EndFrame() override;
  Engine::ScreenSize OutputSize() const override { return _screen; }
  void DrawHole(const HoleDraw& hole) override { _holes.push_back({hole, _clip, _target}); }

  // Stands for a back end without render targets, or without the erasing blend (SDL's software
  // renderer has no custom blends).
  void SetSupportsRenderTargets(bool supported) { _renderTargets = supported; }
  void SetSupportsEraseAlpha(bool supported) { _eraseAlpha = supported; }

  // The draws of the last finished frame, in order.
  const std::vector<RecordedDraw>& LastFrame() const {
    if (!_lastFrameListed) ListLastFrame();
    return _lastFrame;
  }
  // The holes of the last finished frame, in order, with the clip and target each went to.
  struct RecordedHole {
    HoleDraw Hole;
    std::optional<Engine::Rect> Clip;
    TextureHandle Target = 0;
  };
  const std::vector<RecordedHole>& LastFrameHoles() const { return _lastHoles; }
  // Those of them that went to `target` (0: the screen).
  std::vector<RecordedDraw> LastFrameInto(TextureHandle target) const;
  Engine::Color LastClearColor() const { return _clear; }
  int FramesDrawn() const { return _frames; }
  int LiveTextureCount() const { return static_cast<int>(_textures.size()); }
  // Width and height of a live texture; {0, 0} for an unknown handle.
  Engine::Vec2 TextureSize(TextureHandle handle) const;
  bool IsRenderTarget(TextureHandle handle) const;

 private:
  std::vector<RecordedHole> _holes;
  std::vector<RecordedHole> _lastHoles;
  struct Live {
    Engine::Vec2 Size;
    bool IsTarget = false;
  };
  // A frame's draws as runs that share kind, clip and target: a draw costs the copy of its quad,
  // and the records are put together only when someone reads them.
  struct Run {
    DrawKind Kind = DrawKind::Quad;
    std::optional<Engine::Rect> Clip;
    TextureHandle Target = 0;
    Engine::Color ClearColor;
    std::size_t First = 0;
    std::size_t Count = 0;
  };
  // The quads are the first Count of Quads: the room stays from frame to frame, so a frame's
  // quads are copied in as one block, without constructing each first.
  struct Recording {
    std::vector<QuadDraw> Quads;
    std::size_t Count = 0;
    std::vector<Run> Runs;
    QuadDraw* Room(std::size_t n) {
      if (Quads.size() < Count + n) Quads.resize(std::max(Count + n, Quads.size() * 2));
      QuadDraw* at = Quads.data() + Count;
      Count += n;
      return at;
    }
    void Clear() {
      Count = 0;
      Runs.clear();
    }
  };
  Run& RunFor(DrawKind kind) {
    if (_stateChanged || _drawing.Runs.empty() || _drawing.Runs.back().Kind != kind) {
      _drawing.Runs.push_back({kind, _clip, _target, Engine::Color{}, _drawing.Count, 0});
      _stateChanged = false;
    }
    return _drawing.Runs.back();
  }
  void Record(DrawKind kind, const QuadDraw& quad) {
    Run& run = RunFor(kind);
    *_drawing.Room(1) = quad;
    ++run.Count;
  }
  void ListLastFrame() const;

  Engine::ScreenSize _screen;
  Engine::Color _clear;
  std::optional<Engine::Rect> _clip;
  TextureHandle _target = 0;
  bool _stateChanged = true;  // the clip or target changed since the last run began
  Recording _drawing;
  Recording _last;
  mutable std::vector<RecordedDraw> _lastFrame;  // _last as records, once asked for
  mutable bool _lastFrameListed = true;
  std::map<TextureHandle, Live> _textures;
  TextureHandle _next = 1;
  int _frames = 0;
  bool _renderTargets = true;
  bool _eraseAlpha = true;
};

}  // namespace Render
