#pragma once
#include "kernel/Interactable/IDroppableTarget.h"
#include "objects/Interactable/StateController.h"

namespace Game::Entities::Interactable {

// The facade of an object that takes its worker by drag and drop: whether it accepts a dragged
// worker now is its current state's answer.
class DroppableStateController : public StateController, public IDroppableTarget {
 public:
  // The current state's answer when the state takes dropped workers at all, else false.
  bool IsDroppableState() const override;
};

}  // namespace Game::Entities::Interactable
