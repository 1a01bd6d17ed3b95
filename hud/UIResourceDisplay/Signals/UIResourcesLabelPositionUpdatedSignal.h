#pragma once

namespace Game::UI::Signals {

// The stock strip shows this many resource types: its caption moves along.
struct UIResourcesLabelPositionUpdatedSignal {
  int Count = 0;
};

}  // namespace Game::UI::Signals
