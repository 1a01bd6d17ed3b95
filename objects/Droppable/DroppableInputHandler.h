#pragma once
#include "objects/InputHandler/InputHandler.h"

namespace Game::Entities::Interactable::Handlers {

// The tap of an object that takes its worker by drag and drop: while it takes dropped workers, a tap
// sends a worker of its type to be dropped there (a re-drop) and never orders an ordinary task; in
// its other states the usual tap rule holds.
class DroppableInputHandler final : public InputHandler {
 public:
  void OnInputDown(const Managers::InputManager::Signals::InputDownSignal& signal) override;
  // A long press does nothing here either.
  void OnInputOver(const Managers::InputManager::Signals::InputOverSignal&) override {}
};

}  // namespace Game::Entities::Interactable::Handlers
