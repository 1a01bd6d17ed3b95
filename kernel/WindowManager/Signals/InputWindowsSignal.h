#pragma once

namespace Game::UI::Windows::Signals {

// Whether any window is open after a window was shown or hidden.
struct InputWindowsSignal {
  bool IsWindowOpen = false;
};

}  // namespace Game::UI::Windows::Signals
