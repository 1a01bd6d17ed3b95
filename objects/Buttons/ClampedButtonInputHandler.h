#pragma once
#include "objects/InputHandler/InputHandler.h"

namespace Game::Entities::Interactable::Handlers {

// The tap on a held-down button: the first tap orders a worker to hold it, a second one lets it go,
// even when its order was marked to ignore cancels. The hammer and the tap states play no part.
class ClampedButtonInputHandler : public InputHandler {
 public:
  void OnInputDown(const Managers::InputManager::Signals::InputDownSignal& signal) override;
};

}  // namespace Game::Entities::Interactable::Handlers
