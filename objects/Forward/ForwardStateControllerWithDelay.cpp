/*
 * Splits a step in two: NextState exits the current stage and starts a countdown, and Tick later
 * calls DelayedStep to hide that stage and enter the next. _state is Next only between the two.
 */
#include "objects/Forward/ForwardStateControllerWithDelay.h"

#include "objects/Interactable/Signals/ObjectSignals.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/di/SignalBus.h"

namespace Game::Entities::Interactable {

const Engine::FieldTable<ForwardStateControllerWithDelay>& ForwardStateControllerWithDelay::Fields() {
  static const Engine::FieldTable<ForwardStateControllerWithDelay> table{
      {"Timeout", &ForwardStateControllerWithDelay::Timeout}};
  return table;
}

void ForwardStateControllerWithDelay::NextState() {
  // A second ask while waiting would exit the old stage twice.
  if (_state == State::Next || !_isAlive) return;
  _timeout = Timeout;
  _state = State::Next;
  // Only exits the stage; its object stays active until DelayedStep hides it.
  if (IState* current = GetCurrentState()) current->Exit();
}

bool ForwardStateControllerWithDelay::IsInteractable() const {
  return _state != State::Next && StateController::IsInteractable();
}

bool ForwardStateControllerWithDelay::IsShowingOutline() const {
  return _state != State::Next && StateController::IsShowingOutline();
}

void ForwardStateControllerWithDelay::Tick() {
  StateController::Tick();
  if (_state != State::Next) return;
  _timeout -= GetGameObject().GetWorld().Time().DeltaTime();
  if (_timeout > 0) return;
  // Cleared before the step, so that the stage entered is no longer held back by the waiting
  // checks.
  _state = State::Current;
  DelayedStep();
}

void ForwardStateControllerWithDelay::DelayedStep() {
  if (IState* current = GetCurrentState())
    if (Engine::GameObject* object = current->GetGameObject()) object->SetActive(false);
  // With three stages, indices 0 and 1 move on, and index 2 destroys the object.
  if (_currentState < GetStatesCount() - 1) {
    EnterState(_currentState + 1);
  } else {
    SafeDestroy();
  }
  if (IsLastState()) SendFsmEvent("ON_RESOURCE_TASK_FINISHED");
}

}  // namespace Game::Entities::Interactable
