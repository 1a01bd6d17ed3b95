#pragma once

namespace Game::UI::Signals {

// Declared with the HUD for a goals caption that follows the number of goals; nothing fires it.
struct UIGoalsLabelPositionUpdatedSignal {
  int Count = 0;
};

}  // namespace Game::UI::Signals
