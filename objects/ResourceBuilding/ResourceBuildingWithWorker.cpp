/*
 * Leaves orders to the current stage: a finished one goes to its target, then the stage changes
 * unless the cap is reached.
 */
#include "objects/ResourceBuilding/ResourceBuildingWithWorker.h"

namespace Game::Entities::Interactable {

void ResourceBuildingWithWorker::OnInteractionFinished(int multiplier) {
  if (auto* target = Current().InteractableTarget) target->OnInteractionFinished(multiplier);
  if (!IsLastState()) NextState();
}

bool ResourceBuildingWithWorker::IsInteractable() const {
  auto* target = Current().InteractableTarget;
  return target && target->IsInteractable();
}

// Calling the base version here would overwrite the authored flags.
void ResourceBuildingWithWorker::UpdateState() { CapMaximumState(); }

}  // namespace Game::Entities::Interactable
