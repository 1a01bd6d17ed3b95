#pragma once
#include <memory>

#include "frame/Cameras/IScreenDevice.h"

namespace Sdl {
class SdlScreen;
}

namespace Game::UserSettings {

// The screen settings' device over the SDL window: full screen at the desktop's size, and the
// cursor. A cursor picture in automatic mode becomes SDL's colour cursor (drawn by the engine when
// the system cannot make one); in software mode the game draws it over everything. No picture
// restores the system cursor. Never sleeping switches SDL's screen saver off; sleeping gives it back.
class SdlScreenDevice final : public IScreenDevice {
 public:
  // `screen` must outlive this.
  explicit SdlScreenDevice(Sdl::SdlScreen& screen) : _screen(screen) {}

  void SetFullScreen(bool fullScreen) override;
  void SetCursor(std::shared_ptr<const Render::Texture> texture, Engine::Vec2 hotSpot, CursorMode mode) override;
  void SetNeverSleep(bool neverSleep) override;

 private:
  Sdl::SdlScreen& _screen;
};

}  // namespace Game::UserSettings
