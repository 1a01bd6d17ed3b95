/*
 * Answers questions about dropping and workers by casting the current state to the matching
 * interface on every call. Nothing is cached here, so the answers follow each change of state.
 */
#include "objects/Droppable/DroppableStateController.h"

namespace Game::Entities::Interactable {

bool DroppableStateController::IsDroppableState() const {
  const auto* state = CurrentAs<IDroppableTarget>();
  return state && state->IsDroppableState();
}

int DroppableStateController::GetCurrentWorkerCount() const {
  const auto* state = CurrentAs<Interfaces::IWorkerHandlerProvider>();
  return state ? state->GetCurrentWorkerCount() : 0;
}

// Callers must be ready for null, which is the answer when the current state lacks the worker
// interface.
Workers::IWorker* DroppableStateController::GetWorker() const {
  const auto* state = CurrentAs<Interfaces::IWorkerHandlerProvider>();
  return state ? state->GetWorker() : nullptr;
}

Engine::Vec3 DroppableStateController::GetWorkerSpawnPosition() const {
  const auto* state = CurrentAs<Interfaces::IWorkerHandlerProvider>();
  return state ? state->GetWorkerSpawnPosition() : Position();
}

// The multiplier goes to the base handling only; the event sent afterwards carries just its name.
void DroppableStateController::OnInteractionFinished(int multiplier) {
  StateController::OnInteractionFinished(multiplier);
  SendFsmEvent("ON_RESOURCE_TASK_FINISHED");
}

}  // namespace Game::Entities::Interactable
