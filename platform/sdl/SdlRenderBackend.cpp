/*
 * Draws textured quads, holes and clears through an SDL renderer, onto the screen or into a
 * texture. Textures are known to callers by handles, which a map ties to SDL's objects; handle 0
 * means failure when creating and the screen when choosing a target. A frame begins by choosing
 * and clearing the screen, and ends by returning to it and presenting. Callers count y upwards and
 * SDL downwards, so clips, quads and holes are flipped by the height of the current target.
 */
#include "platform/sdl/SdlRenderBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/Texture.h"
#include "platform/sdl/SdlBackend.h"

namespace Sdl {

namespace {
// Clamps to 0..1 and rounds: 0.5 becomes 128 and 1.7 becomes 255. fmax picks the number over a
// NaN, so a NaN ends up as 0.
Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255)); }
}  // namespace

SdlRenderBackend::SdlRenderBackend(SdlBackend& window, Engine::ILog& log) : _log(log) {
  // A GPU renderer when there is one, else SDL's software one on the window, else our own surface.
  _renderer = SDL_CreateRenderer(window.Window(), -1, SDL_RENDERER_ACCELERATED);
  if (!_renderer) _renderer = SDL_CreateRenderer(window.Window(), -1, 0);
  if (!_renderer) {
    _log.WarningF("No renderer for the window ({0}); drawing in software", SDL_GetError());
    auto size = window.DrawableSize();
    // At least 1x1, since the window may report a size of 0.
    _surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(size.Width, 1), std::max(size.Height, 1), 32,
                                              SDL_PIXELFORMAT_RGBA32);
    if (_surface) _renderer = SDL_CreateSoftwareRenderer(_surface);
    if (!_renderer) {
      std::string error = SDL_GetError();
      // The destructor does not run after a throw from here, so the surface is freed by hand.
      if (_surface) SDL_FreeSurface(_surface);
      throw std::runtime_error("SDL could not make a renderer: " + error);
    }
  }
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
  _renderTargets = SDL_RenderTargetSupported(_renderer) == SDL_TRUE;
  // Keeps the colour already drawn and takes the quad's alpha away from it.
  _eraseAlphaMode = static_cast<int>(
      SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO,
                                 SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD));
  // Erasing needs both parts: a target whose alpha can be taken away, and a renderer that accepts
  // the composed mode.
  _eraseAlpha = _renderTargets && ProbeBlendMode(_eraseAlphaMode);
}

bool SdlRenderBackend::ProbeBlendMode(int mode) const {
  // SDL only tells whether a renderer takes a blend mode by trying it on a texture.
  SDL_Texture* probe = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, 1, 1);
  if (!probe) return false;
  bool ok = SDL_SetTextureBlendMode(probe, static_cast<SDL_BlendMode>(mode)) == 0;
  SDL_DestroyTexture(probe);
  return ok;
}

std::string SdlRenderBackend::RendererName() const {
  SDL_RendererInfo info{};
  // A failed query, or a renderer without a name, gives an empty string.
  if (SDL_GetRendererInfo(_renderer, &info) != 0 || !info.name) return {};
  return info.name;
}

bool SdlRenderBackend::SupportsBlendMode(Render::BlendMode mode) const {
  switch (mode) {
    case Render::BlendMode::Alpha:
    case Render::BlendMode::Opaque:
    case Render::BlendMode::Additive: return true;
    case Render::BlendMode::EraseAlpha: return _eraseAlpha;
  }
  // Reached for a value outside the enumeration.
  return false;
}

SdlRenderBackend::~SdlRenderBackend() {
  // Textures go before the renderer that made them, and the surface last, because the software
  // renderer draws into it.
  for (auto& [handle, uploaded] : _textures) SDL_DestroyTexture(uploaded.Texture);
  SDL_DestroyRenderer(_renderer);
  if (_surface) SDL_FreeSurface(_surface);
}

Render::TextureHandle SdlRenderBackend::CreateTexture(const Render::Texture& texture) {
  SDL_Texture* t = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, texture.Width(),
                                     texture.Height());
  if (!t) {
    _log.ErrorF("A {0}x{1} texture could not be made: {2}", texture.Width(), texture.Height(), SDL_GetError());
    return 0;
  }
  // Rows are packed without padding, so one row is width x 4 bytes: 256 pixels take 1024.
  SDL_UpdateTexture(t, nullptr, texture.Pixels().data(), texture.Width() * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  Render::TextureHandle handle = _next++;
  // The height is kept for flipping y; false marks a texture that cannot be chosen as a target.
  _textures[handle] = {t, false, texture.Height()};
  return handle;
}

Render::TextureHandle SdlRenderBackend::CreateRenderTarget(int width, int height) {
  // Gives 0 without a log line when the renderer has no render targets or the size is not
  // positive.
  if (!_renderTargets || width <= 0 || height <= 0) return 0;
  SDL_Texture* t = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!t) {
    _log.ErrorF("A {0}x{1} render target could not be made: {2}", width, height, SDL_GetError());
    return 0;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  // A new target holds whatever the driver left in its memory.
  SDL_Texture* previous = SDL_GetRenderTarget(_renderer);
  // Clearing works on the current target, so the new texture is selected for a moment and the
  // former target put back. _target does not change, as the caller's choice is the same
  // afterwards.
  SDL_SetRenderTarget(_renderer, t);
  SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
  SDL_RenderClear(_renderer);
  SDL_SetRenderTarget(_renderer, previous);
  Render::TextureHandle handle = _next++;
  _textures[handle] = {t, true, height};
  return handle;
}

void SdlRenderBackend::ReleaseTexture(Render::TextureHandle handle) {
  auto it = _textures.find(handle);
  // Releasing an unknown handle, or the same one twice, does nothing.
  if (it == _textures.end()) return;
  // SDL goes back to the screen when the current target is destroyed.
  if (handle == _target) _target = 0;
  // Destroyed while the map entry still holds the pointer; the handle stops working once the entry
  // is erased.
  SDL_DestroyTexture(it->second.Texture);
  _textures.erase(it);
}

void SdlRenderBackend::SetRenderTarget(Render::TextureHandle target) {
  auto it = _textures.find(target);
  // An unknown handle or a plain texture selects the screen, the same as 0.
  bool isTarget = it != _textures.end() && it->second.IsTarget;
  _target = isTarget ? target : 0;
  SDL_SetRenderTarget(_renderer, isTarget ? it->second.Texture : nullptr);
  // Comes after the switch because it acts on the current target. It also lifts an empty clip, so
  // a clip has to be set again after each change of target.
  SetClip(std::nullopt);
}

void SdlRenderBackend::Clear(Engine::Color color) {
  SDL_SetRenderDrawColor(_renderer, Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a));
  // SDL clears the whole target, whatever the clip rectangle is.
  SDL_RenderClear(_renderer);
}

Engine::ScreenSize SdlRenderBackend::OutputSize() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(_renderer, &w, &h);
  return {w, h};
}

int SdlRenderBackend::CurrentHeight() const {
  auto it = _textures.find(_target);
  // With the screen as target, _target is 0 and the renderer's output size is used, which is asked
  // for afresh and so follows window changes.
  return it != _textures.end() ? it->second.Height : OutputSize().Height;
}

// The given size is not used; heights come from the renderer itself.
void SdlRenderBackend::BeginFrame(Engine::ScreenSize, Engine::Color clear) {
  SetRenderTarget(0);
  Clear(clear);
}

void SdlRenderBackend::SetClip(std::optional<Engine::Rect> screenRect) {
  // Reset first, so a clip that covers something lets drawing go on after an empty one.
  _clipEmpty = false;
  if (!screenRect) {
    SDL_RenderSetClipRect(_renderer, nullptr);
    return;
  }
  // Edges are rounded outwards, so partly covered pixels stay visible. On a 720-pixel target, a
  // rectangle from y 100.5 to 200.2 gives top 720 - 201 = 519 and bottom 720 - 100 = 620.
  int outH = CurrentHeight();
  int x0 = static_cast<int>(std::floor(screenRect->x));
  int x1 = static_cast<int>(std::ceil(screenRect->XMax()));
  int top = outH - static_cast<int>(std::ceil(screenRect->YMax()));
  int bottom = outH - static_cast<int>(std::floor(screenRect->y));
  // SDL reads an empty clip rect as "no clipping"; an empty clip here means draw nothing.
  if (x1 <= x0 || bottom <= top) {
    // SDL keeps its former clip rectangle; this flag is what makes DrawQuad and DrawHole return
    // early until the next SetClip.
    _clipEmpty = true;
    return;
  }
  SDL_Rect clip{x0, top, x1 - x0, bottom - top};
  SDL_RenderSetClipRect(_renderer, &clip);
}

void SdlRenderBackend::DrawQuad(const Render::QuadDraw& quad) {
  if (_clipEmpty) return;
  auto it = _textures.find(quad.Texture);
  // A handle that was released or never made draws nothing.
  if (it == _textures.end()) return;
  SDL_Texture* t = it->second.Texture;
  SDL_BlendMode blend = quad.Blend == Render::BlendMode::Opaque       ? SDL_BLENDMODE_NONE
                        : quad.Blend == Render::BlendMode::EraseAlpha ? static_cast<SDL_BlendMode>(_eraseAlphaMode)
                        : quad.Blend == Render::BlendMode::Additive   ? SDL_BLENDMODE_ADD
                                                                      : SDL_BLENDMODE_BLEND;
  // A renderer without the mode would draw the quad blended the usual way, which is worse than not at all.
  if (SDL_SetTextureBlendMode(t, blend) != 0) return;
  // SDL stores blend mode, colour and alpha on the texture, so they are set again for each quad
  // and nothing carries over from the one before.
  SDL_SetTextureColorMod(t, Channel(quad.Tint.r), Channel(quad.Tint.g), Channel(quad.Tint.b));
  SDL_SetTextureAlphaMod(t, Channel(quad.Tint.a));
  float outH = static_cast<float>(CurrentHeight());
  SDL_Rect source{static_cast<int>(std::lround(quad.Source.x)), static_cast<int>(std::lround(quad.Source.y)),
                  static_cast<int>(std::lround(quad.Source.width)), static_cast<int>(std::lround(quad.Source.height))};
  // A source that rounds to no pixels is left out.
  if (source.w <= 0 || source.h <= 0) return;
  // SDL wants the top edge: on a 720-pixel target, a quad at y 100 with height 50 starts at 720 -
  // 150 = 570.
  SDL_FRect dest{quad.Dest.x, outH - quad.Dest.YMax(), quad.Dest.width, quad.Dest.height};
  // SDL measures the turning point from the quad's top-left corner. For the quad at 570, a pivot
  // at y 125 gives 595 - 570 = 25, half its height.
  SDL_FPoint center{quad.Pivot.x - dest.x, (outH - quad.Pivot.y) - dest.y};
  int flip = (quad.FlipX ? SDL_FLIP_HORIZONTAL : 0) | (quad.FlipY ? SDL_FLIP_VERTICAL : 0);
  // SDL turns clockwise on its y-down screen; ours turn counter-clockwise on a y-up one.
  SDL_RenderCopyExF(_renderer, t, &source, &dest, -quad.RotationDegrees, &center, static_cast<SDL_RendererFlip>(flip));
}

// Fills a rectangle except for the opening that HoleSpan describes row by row. Rows with equal
// spans are gathered into runs, the runs become rectangles, and these go to SDL in one call.
void SdlRenderBackend::DrawHole(const Render::HoleDraw& hole) {
  if (_clipEmpty) return;
  const int outH = CurrentHeight();
  // Rows of the layer from the top in SDL's pixels; each row is dark but for its clear span, and
  // rows alike are filled as one rectangle.
  const int x0 = static_cast<int>(std::floor(hole.Dest.x));
  const int x1 = static_cast<int>(std::ceil(hole.Dest.XMax()));
  // Rows beyond the target are cut off first, so a layer much taller than the screen costs no more
  // than the rows that can show.
  const int top = std::max(0, outH - static_cast<int>(std::ceil(hole.Dest.YMax())));
  const int bottom = std::min(outH, outH - static_cast<int>(std::floor(hole.Dest.y)));
  if (x1 <= x0 || bottom <= top) return;
  std::vector<SDL_Rect> rects;
  struct Row {
    int LeftEnd, RightStart;  // dark over [x0, LeftEnd) and [RightStart, x1)
    bool operator==(const Row&) const = default;
  };
  auto rowAt = [&](int sdlRow) {
    // Takes the row's middle in y-up coordinates: on a 720-pixel target, SDL's row 0 is sampled at
    // 719.5.
    const float y = static_cast<float>(outH - sdlRow) - 0.5f;
    auto span = Render::HoleSpan(hole, y);
    // A row that misses the hole has its left part reach x1 and its right part empty, so it is
    // dark throughout.
    if (!span) return Row{x1, x1};
    // A pixel is clear when its centre is inside the span.
    int from = std::clamp(static_cast<int>(std::lround(span->first)), x0, x1);
    // Rounding follows pixel centres: a span starting at 10.4 clears from pixel 10, whose centre
    // is 10.5, and one starting at 10.6 clears from pixel 11.
    int to = std::clamp(static_cast<int>(std::lround(span->second)), x0, x1);
    // The right part never starts before the left one ends, so the two cannot overlap and darken a
    // translucent pixel twice.
    return Row{from, std::max(from, to)};
  };
  int runStart = top;
  Row run = rowAt(top);
  // Turns the rows from runStart up to, but not including, end into at most two rectangles,
  // leaving out empty sides.
  auto flush = [&](int end) {
    const int h = end - runStart;
    if (run.LeftEnd > x0) rects.push_back({x0, runStart, run.LeftEnd - x0, h});
    if (run.RightStart < x1) rects.push_back({run.RightStart, runStart, x1 - run.RightStart, h});
  };
  for (int row = top + 1; row < bottom; ++row) {
    Row here = rowAt(row);
    // Take a layer 100 wide over rows 0 to 99, with rows 40 to 59 clear from 30 to 70. The changes
    // at 40 and 60 each flush a run, which with the last run gives four rectangles: one above, two
    // beside and one below.
    if (here == run) continue;
    flush(row);
    runStart = row;
    run = here;
  }
  // The loop flushes when a row differs, so the last run is still open here.
  flush(bottom);
  // Nothing is dark when the hole covers the whole layer.
  if (rects.empty()) return;
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(_renderer, Channel(hole.Color.r), Channel(hole.Color.g), Channel(hole.Color.b),
                         Channel(hole.Color.a));
  SDL_RenderFillRects(_renderer, rects.data(), static_cast<int>(rects.size()));
}

void SdlRenderBackend::EndFrame() {
  // Goes back to the screen first, as presenting concerns the window and not a texture left as
  // target.
  SetRenderTarget(0);
  SDL_RenderPresent(_renderer);
}

// Reads whichever target is current. For the finished screen, call it before EndFrame, since SDL
// does not promise the back buffer's contents after presenting.
std::optional<Render::DecodedImage> SdlRenderBackend::ReadPixels() const {
  int w = 0, h = 0;
  auto it = _textures.find(_target);
  if (it != _textures.end())
    SDL_QueryTexture(it->second.Texture, nullptr, nullptr, &w, &h);
  else
    SDL_GetRendererOutputSize(_renderer, &w, &h);
  if (w <= 0 || h <= 0) return std::nullopt;
  Render::DecodedImage image{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4)};
  // SDL converts to RGBA32 while copying, so the result has the same layout whatever format the
  // renderer uses.
  if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.Rgba.data(), w * 4) != 0) {
    _log.ErrorF("The frame could not be read back: {0}", SDL_GetError());
    return std::nullopt;
  }
  return image;
}

bool SdlRenderBackend::SaveScreenshot(const std::string& path) const {
  auto image = ReadPixels();
  if (!image) return false;
  // The surface borrows the image's pixels, so the image must live until the surface is freed.
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormatFrom(image->Rgba.data(), image->Width, image->Height, 32,
                                                         image->Width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!shot) return false;
  bool ok = IMG_SavePNG(shot, path.c_str()) == 0;
  if (!ok) _log.ErrorF("Screenshot \"{0}\" could not be written: {1}", path, IMG_GetError());
  SDL_FreeSurface(shot);
  return ok;
}

}  // namespace Sdl
