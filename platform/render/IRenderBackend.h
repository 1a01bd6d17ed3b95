#pragma once
#include <cstdint>
#include <optional>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"

namespace Render {

class Texture;

// A texture uploaded to a back end. 0 is none.
using TextureHandle = uint32_t;

// One textured quad. Screen coordinates are pixels with the origin at the bottom-left and y up; the
// back end converts to its own once.
struct QuadDraw {
  TextureHandle Texture = 0;
  Engine::Rect Source;  // texture pixels, origin at the texture's top-left (rows as stored)
  Engine::Rect Dest;    // screen pixels
  Engine::Color Tint = Engine::Color::White();  // multiplies the texture's colour and alpha
  bool FlipX = false;
  bool FlipY = false;
  float RotationDegrees = 0;  // counter-clockwise, about Pivot
  Engine::Vec2 Pivot;         // screen pixels
};

// What the renderer draws through: SDL in a real run, nothing in a headless one.
class IRenderBackend {
 public:
  virtual ~IRenderBackend() = default;
  virtual TextureHandle CreateTexture(const Texture& texture) = 0;
  // Unknown or zero handles are ignored.
  virtual void ReleaseTexture(TextureHandle handle) = 0;
  // `screen` is the engine's screen size for this frame; the frame starts cleared to `clear`.
  virtual void BeginFrame(Engine::ScreenSize screen, Engine::Color clear) = 0;
  // Later draws are cut to `screenRect`; none draws everywhere again.
  virtual void SetClip(std::optional<Engine::Rect> screenRect) = 0;
  virtual void DrawQuad(const QuadDraw& quad) = 0;
  // A rendered line of text (white glyphs whose alpha is the coverage), tinted by the text colour.
  virtual void DrawText(const QuadDraw& quad) = 0;
  virtual void EndFrame() = 0;
  // The pixel size of what it draws on.
  virtual Engine::ScreenSize OutputSize() const = 0;
};

}  // namespace Render
