#pragma once
#include <cstdint>

namespace UI {
class Button;
}

namespace Game::UI::Windows::Signals {

// A wallpaper of the gallery was tapped or picked by the gamepad.
struct ChangeCurrentWallpaperSignal {
  ::UI::Button* Button = nullptr;
  int32_t WallpaperNumber = 0;
};

}  // namespace Game::UI::Windows::Signals
