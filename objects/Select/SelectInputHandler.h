#pragma once
#include "objects/InputHandler/InputHandler.h"

namespace Game::Entities::Interactable::Handlers {

// The tap of a select object: it orders the harvest once and a second tap never cancels it;
// nothing while a worker is being dragged; the waiting hammer strikes as usual.
class SelectInputHandler final : public InputHandler {
 public:
  void OnInputDown(const Managers::InputManager::Signals::InputDownSignal& signal) override;
};

}  // namespace Game::Entities::Interactable::Handlers
