/*
 * Hides the stage's renderer on entry and shows it again on Spawn, which also releases the outline
 * and announces the change.
 */
#include "states/RespawnedState/RespawnedState.h"

#include "objects/Interactable/Signals/ObjectSignals.h"
#include "platform/render/SpriteRenderer.h"

namespace Game::Entities::Interactable::States {

void RespawnedState::Enter() {
  BaseState::Enter();
  if (_renderer) _renderer->SetEnabled(false);
}

void RespawnedState::Spawn() {
  // Cleared before the signal, so a listener asking IsShowingOutline gets the new answer.
  _isHiddenOutline = false;
  if (_renderer) _renderer->SetEnabled(true);
  if (auto* bus = _services.SignalBus) bus->FireIfDeclared(Signals::StateChangedSignal{});
}

}  // namespace Game::Entities::Interactable::States
