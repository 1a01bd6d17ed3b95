#include "objects/Forward/CooldownStateController.h"

#include "kernel/Interactable/ICooldownState.h"

namespace Game::Entities::Interactable {

void CooldownStateController::Tick() {
  StateController::Tick();
  auto* cooldown = CurrentAs<ICooldownState>();
  if (_isAlive && cooldown && cooldown->IsCompleted()) NextState();
}

void CooldownStateController::OnInteractionFinished(int multiplier) {
  if (!CurrentAs<ICooldownState>()) {
    ForwardStateController::OnInteractionFinished(multiplier);
    return;
  }
  // Only the stage's own finish: no state-machine event, no signals, whatever stages follow.
  if (auto* target = Current().InteractableTarget) target->OnInteractionFinished(multiplier);
  SafeDestroy();
}

}  // namespace Game::Entities::Interactable
