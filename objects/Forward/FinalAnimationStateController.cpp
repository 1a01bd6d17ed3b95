#include "objects/Forward/FinalAnimationStateController.h"

#include "objects/MaterialAnimator/MaterialAnimator.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/di/Resolver.h"

namespace Game::Entities::Interactable {

const Engine::FieldTable<FinalAnimationStateController>& FinalAnimationStateController::Fields() {
  static const Engine::FieldTable<FinalAnimationStateController> table{
      {"Timeout", &FinalAnimationStateController::Timeout},
      {"FadeTimeout", &FinalAnimationStateController::FadeTimeout}};
  return table;
}

void FinalAnimationStateController::Construct(DI::Resolver& resolver) {
  StateController::Construct(resolver);
  _materialAnimator = resolver.TryResolve<MaterialAnimator>();
}

void FinalAnimationStateController::NextState() {
  ForwardStateController::NextState();
  if (_isAlive && _currentState + 1 == GetStatesCount()) {
    _isAlive = false;
    _timeout = Timeout;
  }
}

void FinalAnimationStateController::Tick() {
  StateController::Tick();
  TickFade();
}

void FinalAnimationStateController::TickFade() {
  if (_timeout <= 0) return;
  const float delta = GetGameObject().GetWorld().Time().DeltaTime();
  _timeout -= delta;
  if (FadeTimeout < 0) {
    if (_materialAnimator) _materialAnimator->SetAlpha(_timeout / (Timeout - FadeTimeout));
  } else {
    FadeTimeout -= delta;
  }
  if (_timeout > 0) return;
  // The fade is over: the last stage's step ends the object. _isAlive went down with the fade's
  // start, so the step is told it may still end it; an object told to stay stays faded, not alive.
  _isAlive = true;
  ForwardStateController::NextState();
  _isAlive = false;
}

}  // namespace Game::Entities::Interactable
