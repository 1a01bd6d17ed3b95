#include "objects/Droppable/DroppableStateController.h"

namespace Game::Entities::Interactable {

bool DroppableStateController::IsDroppableState() const {
  const auto* state = CurrentAs<IDroppableTarget>();
  return state && state->IsDroppableState();
}

}  // namespace Game::Entities::Interactable
