/*
 * Runs a timed press by polling a countdown in Tick. The end of the interaction puts the button
 * down and sets _isStarted; the tick that sees the countdown in process tells the listeners and
 * trades that flag for _isCompleted; a tick that then sees it completed releases the button
 * through OnInteraction.
 */
#include "objects/Buttons/ButtonControllerForReverse.h"

#include "kernel/Interactable/ICooldownState.h"
#include "platform/core/GameObject.h"

namespace Game::Entities::Interactable {

void ButtonControllerForReverse::Construct(DI::Resolver& resolver) {
  _cooldownState = CooldownStateObject ? CooldownStateObject->Get<ICooldownState>() : nullptr;
  ButtonController::Construct(resolver);
}

void ButtonControllerForReverse::Tick() {
  StateController::Tick();
  if (!_cooldownState) return;
  // Tested before the announcement below, so a press announced in this tick is released in a later
  // one at the earliest.
  if (_cooldownState->IsCompleted() && _isCompleted) OnInteraction();
  if (_cooldownState->IsProcess() && _isStarted) {
    Tell(Press);
    _isCompleted = true;
    _isStarted = false;
    SendFsmEvent("ON_INTERACTION_FINISHED");
  }
}

void ButtonControllerForReverse::OnInteractionStarted() { SendFsmEvent("ON_INTERACTION_STARTED"); }

void ButtonControllerForReverse::OnInteractionFinished(int) {
  SetState(1);
  _isStarted = true;
}

void ButtonControllerForReverse::OnInteraction() {
  if (!_isCompleted) return;
  SendFsmEvent("ON_INTERACTION_FINISHED");
  SetState(0);
  Tell(Press);
  _isCompleted = false;
}

std::string ButtonControllerForReverse::CheckComposition(const std::vector<IState*>& states) const {
  std::string refusal = ButtonController::CheckComposition(states);
  // An object without a countdown on it is refused just like a missing reference.
  if (refusal.empty() && !(CooldownStateObject && CooldownStateObject->Get<ICooldownState>()))
    refusal = "field \"_cooldownState\": a cooldown button needs the CooldownState that times its pressed position";
  return refusal;
}

}  // namespace Game::Entities::Interactable
