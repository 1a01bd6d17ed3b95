#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/render/HoleDraw.h"

namespace Render {

class Texture;

// A texture uploaded to a back end. 0 is none.
using TextureHandle = uint32_t;

// How a quad's colour meets what is already drawn.
enum class BlendMode : int32_t {
  Alpha = 0,       // over what is there, by the quad's alpha
  Opaque = 1,      // the quad's colour and alpha replace what is there
  EraseAlpha = 2,  // what is there keeps its colour and loses as much alpha as the quad has
  Additive = 3,    // the quad's colour times its alpha is added to what is there; alpha stays
};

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
  BlendMode Blend = BlendMode::Alpha;
};

// What the renderer draws through: SDL in a real run, nothing in a headless one.
//
// Draws go to the screen, or to a render target between SetRenderTarget(target) and
// SetRenderTarget(0). Inside a target, coordinates are its pixels with the origin at the bottom-left
// and y up, like the screen, and its top row is row 0 when it is drawn as a texture.
class IRenderBackend {
 public:
  virtual ~IRenderBackend() = default;
  virtual TextureHandle CreateTexture(const Texture& texture) = 0;
  // A texture that can be drawn into and then drawn like any other; it starts transparent black.
  // 0 when the back end cannot make one.
  virtual TextureHandle CreateRenderTarget(int width, int height) = 0;
  // Unknown or zero handles are ignored; either kind of texture is released here.
  virtual void ReleaseTexture(TextureHandle handle) = 0;
  // Later draws go into `target`; 0 (or a handle that is no live target) is the screen again.
  // The clip is reset.
  virtual void SetRenderTarget(TextureHandle target) = 0;
  // Fills the whole of the current target (or the screen) with `color`, whatever the clip.
  virtual void Clear(Engine::Color color) = 0;
  virtual bool SupportsRenderTargets() const = 0;
  virtual bool SupportsBlendMode(BlendMode mode) const = 0;
  // `screen` is the engine's screen size for this frame; the frame starts cleared to `clear`.
  virtual void BeginFrame(Engine::ScreenSize screen, Engine::Color clear) = 0;
  // Later draws are cut to `screenRect`; none draws everywhere again.
  virtual void SetClip(std::optional<Engine::Rect> screenRect) = 0;
  virtual void DrawQuad(const QuadDraw& quad) = 0;
  // `count` quads one after the other, exactly as that many DrawQuad calls in a row: the renderer
  // hands over a frame's sprites in runs, so a back end that takes a run at once saves a call each.
  virtual void DrawQuads(const QuadDraw* quads, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) DrawQuad(quads[i]);
  }
  // A rendered line of text (white glyphs whose alpha is the coverage), tinted by the text colour.
  virtual void DrawText(const QuadDraw& quad) = 0;
  virtual void EndFrame() = 0;
  // The pixel size of what it draws on.
  virtual Engine::ScreenSize OutputSize() const = 0;
  // A dark layer with a clear hole (see HoleDraw), cut to the clip like a quad. A back end that
  // cannot draw one leaves the screen as it is, which hides nothing from the player.
  virtual void DrawHole(const HoleDraw& hole) { (void)hole; }
};

}  // namespace Render
