/*
 * Switches the window to full screen and back, sets the screen saver and swaps the mouse pointer
 * between the system's, an SDL colour cursor and a texture drawn in a render pass.
 * SetHardwareCursor and SetSoftwareCursor each take over from the other, and RestoreSystemCursor
 * undoes both. The constructor registers the object with the renderer, which then reaches Draw
 * through the pass; the destructor unregisters it.
 */
#include "platform/sdl/SdlScreen.h"

#include <SDL.h>

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/sdl/SdlBackend.h"

namespace Sdl {

SdlScreen::SdlScreen(SdlBackend& window, Render::Renderer& renderer, Engine::ILog& log)
    : _window(window), _renderer(renderer), _log(log) {
  _renderer.AddPass(*this, CursorPassOrder);
  SetScreenSaverEnabled(true);
}

// The pass goes first, so the renderer keeps no reference to an object being destroyed; the
// restore then frees the colour cursor this object owns.
SdlScreen::~SdlScreen() {
  _renderer.RemovePass(*this);
  RestoreSystemCursor();
}

bool SdlScreen::SetFullScreen(bool fullScreen) {
  // The desktop's own mode: no mode switch, the window just covers the screen.
  if (SDL_SetWindowFullscreen(_window.Window(), fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    _log.WarningF("Full screen could not be {0}: {1}", fullScreen ? "entered" : "left", SDL_GetError());
    return false;
  }
  return true;
}

bool SdlScreen::IsFullScreen() const { return (SDL_GetWindowFlags(_window.Window()) & SDL_WINDOW_FULLSCREEN) != 0; }

void SdlScreen::SetScreenSaverEnabled(bool enabled) {
  if (enabled)
    SDL_EnableScreenSaver();
  else
    SDL_DisableScreenSaver();
}

bool SdlScreen::IsScreenSaverEnabled() const { return SDL_IsScreenSaverEnabled() == SDL_TRUE; }

bool SdlScreen::SetHardwareCursor(const Render::Texture& texture, int hotX, int hotY) {
  if (texture.IsRenderTarget()) {
    _log.Warning("A render target has no pixels to make a cursor of");
    return false;
  }
  // SDL copies the pixels into the cursor; the surface only lends them.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(texture.Pixels().data()),
                                                            texture.Width(), texture.Height(), 32, texture.Width() * 4,
                                                            SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    _log.WarningF("The cursor picture could not be read: {0}", SDL_GetError());
    return false;
  }
  // A hot spot outside the picture is pulled to its edge: 40 on a texture 32 pixels wide becomes
  // 31.
  SDL_Cursor* cursor = SDL_CreateColorCursor(surface, std::clamp(hotX, 0, texture.Width() - 1),
                                             std::clamp(hotY, 0, texture.Height() - 1));
  SDL_FreeSurface(surface);
  if (!cursor) {
    _log.WarningF("The cursor could not be made: {0}", SDL_GetError());
    return false;
  }
  _software.reset();
  // The new cursor is set before the old one is freed, or SDL would show its default in between.
  // FreeColorCursor frees what _colorCursor holds, so the member takes the new pointer last.
  SDL_SetCursor(cursor);
  FreeColorCursor();
  _colorCursor = cursor;
  SDL_ShowCursor(SDL_ENABLE);
  return true;
}

// A null texture or a render target brings the system cursor back. An earlier colour cursor is
// just hidden here; it stays owned until a later hardware cursor or restore frees it.
void SdlScreen::SetSoftwareCursor(std::shared_ptr<const Render::Texture> texture, Engine::Vec2 hotSpot) {
  if (!texture || texture->IsRenderTarget()) {
    RestoreSystemCursor();
    return;
  }
  _software = std::move(texture);
  _softwareHotSpot = hotSpot;
  SDL_ShowCursor(SDL_DISABLE);
}

void SdlScreen::RestoreSystemCursor() {
  _software.reset();
  SDL_SetCursor(SDL_GetDefaultCursor());
  FreeColorCursor();
  SDL_ShowCursor(SDL_ENABLE);
}

void SdlScreen::FreeColorCursor() {
  if (!_colorCursor) return;
  // SDL falls back to the default cursor when the current one is freed.
  SDL_FreeCursor(_colorCursor);
  _colorCursor = nullptr;
}

// With the pointer at (100, 200), a 32 by 32 picture and the hot spot (4, 6), the quad starts at
// (96, 174) and its top edge lies at 206.
void SdlScreen::Draw(Render::Renderer& renderer, Engine::ScreenSize) {
  if (!_software) return;
  const auto& input = renderer.GetEngine().Input();
  if (!input.MousePresent) return;
  float w = static_cast<float>(_software->Width());
  float h = static_cast<float>(_software->Height());
  Render::QuadDraw quad;
  quad.Texture = renderer.HandleFor(_software);
  quad.Source = {0, 0, w, h};
  // Screen rows run upwards: the picture's top edge is the hot spot's height above the pointer.
  quad.Dest = {input.MousePosition.x - _softwareHotSpot.x, input.MousePosition.y + _softwareHotSpot.y - h, w, h};
  quad.Pivot = input.MousePosition;
  renderer.Backend().DrawQuad(quad);
}

}  // namespace Sdl
