#include "objects/ObjectsRegistration.h"

#include "frame/Input/PickRules.h"
#include "kernel/Interactable/IDroppableTarget.h"
#include "kernel/Interactable/IInteractableTarget.h"

namespace Game {

void RegisterObjects(Managers::InputManager::PickRules& picks) {
  picks.Declare<Entities::Interactable::IInteractableTarget>({.Pickable = true, .Rank = 0});
  picks.Declare<Entities::Interactable::IDroppableTarget>({.Pickable = false, .Rank = 1});
}

}  // namespace Game
