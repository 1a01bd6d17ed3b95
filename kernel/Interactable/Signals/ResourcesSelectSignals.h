#pragma once

namespace Game::Entities::Interactable::Interfaces {
class ISwitchRestoreableState;
}

namespace Game::UI::SelectableResources::Signals {

// Open the resource choice of this source.
struct ResourcesSelectingSignal {
  Entities::Interactable::Interfaces::ISwitchRestoreableState* State = nullptr;
};
// Close it (chosen, cancelled, or the source is ready again).
struct ResourcesSelectedSignal {
  Entities::Interactable::Interfaces::ISwitchRestoreableState* State = nullptr;
};

}  // namespace Game::UI::SelectableResources::Signals
