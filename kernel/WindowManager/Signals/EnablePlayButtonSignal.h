#pragma once

namespace Game::UI::Windows::Signals {

// False hides the map's launch buttons while a level is on its way; true shows them again.
struct EnablePlayButtonSignal {
  bool Flag = false;
};

}  // namespace Game::UI::Windows::Signals
