#pragma once

namespace Game::Interfaces {

// Whether the screen may go dark while the game runs. The program's screen device implements it
// (SDL's screen saver switch in a window; a stand-in that remembers the value headless).
class IScreenSleep {
 public:
  virtual ~IScreenSleep() = default;
  // True keeps the screen on; false gives it back to the system's own sleep setting.
  virtual void SetNeverSleep(bool neverSleep) = 0;
};

}  // namespace Game::Interfaces
