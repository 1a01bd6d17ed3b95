/*
 * Finishes orders on a building that stays orderable at its cap: the stage's own target is told
 * first, then the signal goes out, and only then may the stage change.
 */
#include "objects/ResourceBuilding/ProducingBuilding.h"

#include "objects/Interactable/Signals/ObjectSignals.h"
#include "platform/di/SignalBus.h"

namespace Game::Entities::Interactable {

void ProducingBuilding::OnInteractionFinished(int multiplier) {
  if (auto* target = Current().InteractableTarget) target->OnInteractionFinished(multiplier);
  if (_signalBus) _signalBus->Fire(Signals::InteractionFinishedSignal{});
  if (!IsLastState()) NextState();
}

bool ProducingBuilding::IsInteractable() const {
  auto* target = Current().InteractableTarget;
  return target && target->IsInteractable();
}

void ProducingBuilding::UpdateState() {
  ResourceBuilding::UpdateState();
  // Undoes the base pass: with a cap of 2, stages 2 and up get their flag back.
  for (int i = 0; i < GetStatesCount(); ++i) SetStateInteractable(i, true);
}

}  // namespace Game::Entities::Interactable
