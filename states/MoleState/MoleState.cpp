/*
 * Scales an object up from nothing after entry and down towards nothing once an interaction
 * starts, one step each Tick. Enter only sets the state; the next Tick prepares the size and
 * speed, and later ones apply them until the phase ends. _scale holds the full size to return to
 * and _stepScale the change per second, and both are set anew for each phase.
 */
#include "states/MoleState/MoleState.h"

#include "kernel/Settings/BalanceSettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace Game::Entities::Interactable::States {

// Above zero even without BalanceSettings, which the divisions for _stepScale rely on.
float MoleState::InteractionSeconds() const {
  const float seconds = BalanceSettings ? BalanceSettings->InteractionTime : 0;
  // A mole without a time grows and shrinks within a frame.
  return seconds > 0 ? seconds : 1e-3f;
}

void MoleState::StartBurying() {
  _scale = Component::GetGameObject().LocalScale();
  _stepScale = _scale.x / InteractionSeconds();
  _state = EState::Burying;
}

void MoleState::Tick() {
  Engine::GameObject& object = Component::GetGameObject();
  const float delta = _time.DeltaTime();
  switch (_state) {
    case EState::Unearthed:
      _scale = {1, 1, 1};
      object.SetLocalScale({0, 0, 0});
      _stepScale = 1 / InteractionSeconds();
      _state = EState::Unearthing;
      break;
    case EState::Unearthing: {
      const float step = _stepScale * delta;
      const Engine::Vec3 s = object.LocalScale();
      object.SetLocalScale({s.x + step, s.y + step, s.z + step});
      // Only x decides the end; setting _scale exactly cuts off what the last step overshot.
      if (object.LocalScale().x >= _scale.x) {
        object.SetLocalScale(_scale);
        _state = EState::AboveAGround;
      }
      break;
    }
    case EState::Buried:
      StartBurying();
      break;
    case EState::Burying: {
      const float step = _stepScale * delta;
      const Engine::Vec3 s = object.LocalScale();
      object.SetLocalScale({s.x - step, s.y - step, s.z - step});
      if (object.LocalScale().x <= 0.01f) {
        object.SetLocalScale(_scale);
        _state = EState::Underground;
      }
      break;
    }
    case EState::AboveAGround:
    case EState::Underground:
      break;
  }
}

void MoleState::OnInteractionStarted() {
  BaseState::OnInteractionStarted();
  _state = EState::Buried;
  _scale = Component::GetGameObject().LocalScale();
  _stepScale = _scale.x / InteractionSeconds();
}

void MoleState::OnInteractionFinished(int multiplier) {
  // The tap stage's finish: the clip, and the mole no longer counts as worked on.
  TapableState::OnInteractionFinished(multiplier);
  // Puts the full size back even when the shrinking had not reached its end.
  Component::GetGameObject().SetLocalScale(_scale);
}

}  // namespace Game::Entities::Interactable::States
