#include "objects/Forward/ManyInteractController.h"

#include "kernel/Interactable/IManyInteractState.h"

namespace Game::Entities::Interactable {

void ManyInteractController::OnInteractionFinished(int multiplier) {
  // The stage's own finish only: no state-machine event, no InteractionFinishedSignal.
  if (auto* target = Current().InteractableTarget) target->OnInteractionFinished(multiplier);
  auto* bar = CurrentAs<IManyInteractState>();
  if (!bar) {
    NextState();
  } else if (bar->IsEndInteraction()) {
    if (bar->IsCompleted())
      NextState();
    else
      bar->ResetState();
  }
  UpdateHammerBonus();
}

}  // namespace Game::Entities::Interactable
