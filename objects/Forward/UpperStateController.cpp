/*
 * Advances one stage per finished interaction until the last stage, then stays there. Each finish
 * also fires UpdateBonusSignal for the hammer, even when no step was made.
 */
#include "objects/Forward/UpperStateController.h"

#include "objects/Forward/ForwardAnswers.h"
#include "platform/di/SignalBus.h"
#include "rules/BonusManager/Signals/UpdateBonusSignal.h"

namespace Game::Entities::Interactable {

void UpperStateController::OnInteractionFinished(int multiplier) {
  StateController::OnInteractionFinished(multiplier);
  if (!IsLastState()) StateController::NextState();
  if (_signalBus)
    _signalBus->FireIfDeclared(Managers::BonusManager::Signals::UpdateBonusSignal{
        Managers::BonusManager::BonusType::MultifunctionalHammer});
}

// The base answer is tested first; IsInteractable is not asked when that is false.
bool UpperStateController::IsAvailableBonus() { return StateController::IsAvailableBonus() && IsInteractable(); }

bool UpperStateController::IsCountGoals() const { return ForwardAnswers::IsCountGoals(*this); }

bool UpperStateController::IsPathWillUnblocked() { return ForwardAnswers::IsPathWillUnblocked(*this); }

void UpperStateController::ToEndState() {
  // The bound stops the loop if a step fails to advance: three stages allow at most four calls,
  // for guard 3 down to 0.
  for (int guard = GetStatesCount(); guard >= 0 && !IsLastState(); --guard) NextState();
}

}  // namespace Game::Entities::Interactable
