#pragma once

namespace Game::UI::Signals {

// Whether the level's pause button may open the pause window; the tutorial switches it off and on.
struct UIGamePauseButtonToggleSignal {
  bool Enabled = true;
};

}  // namespace Game::UI::Signals
