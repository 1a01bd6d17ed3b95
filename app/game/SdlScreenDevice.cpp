/*
 * Forwards the screen settings to the SDL screen; only the cursor involves a choice, with a
 * software cursor as the fallback.
 */
#include "app/game/SdlScreenDevice.h"

#include <cmath>
#include <stdexcept>

#include "platform/render/Texture.h"
#include "platform/sdl/SdlScreen.h"

namespace Game::UserSettings {

void SdlScreenDevice::SetFullScreen(bool fullScreen) { _screen.SetFullScreen(fullScreen); }

void SdlScreenDevice::SetNeverSleep(bool neverSleep) { _screen.SetScreenSaverEnabled(!neverSleep); }

void SdlScreenDevice::SetCursor(std::shared_ptr<const Render::Texture> texture, Engine::Vec2 hotSpot,
                                CursorMode mode) {
  if (!texture) {
    _screen.RestoreSystemCursor();
    return;
  }
  switch (mode) {
    case CursorMode::Auto:
      // Whole pixels are wanted here, so a hot spot of 7.5 becomes 8. The texture is moved only
      // after this fails.
      if (_screen.SetHardwareCursor(*texture, static_cast<int>(std::lround(hotSpot.x)),
                                    static_cast<int>(std::lround(hotSpot.y))))
        return;
      _screen.SetSoftwareCursor(std::move(texture), hotSpot);
      return;
    case CursorMode::ForceSoftware:
      _screen.SetSoftwareCursor(std::move(texture), hotSpot);
      return;
  }
  // Both cases return, so only a mode value outside them gets here.
  throw std::logic_error("Code should not be reached");
}

}  // namespace Game::UserSettings
