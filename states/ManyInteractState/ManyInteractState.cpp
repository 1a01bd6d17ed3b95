/*
 * Counts the player's taps during a worker's interaction and reports the count to the tappable bar
 * as a share of the target. OnInteractionStarted opens the round, Tap raises the count, Tick sends
 * the bar its value, and passing the target completes the round.
 */
#include "states/ManyInteractState/ManyInteractState.h"

#include "kernel/ProgressBars/ProgressBarSignals.h"
#include "kernel/Settings/BalanceSettings.h"
#include "platform/di/SignalBus.h"
#include "states/BaseState/StateRefusal.h"

namespace Game::Entities::Interactable::States {

namespace TB = UI::TapableBar::Signals;

void ManyInteractState::Construct(DI::Resolver& resolver) {
  BaseState::Construct(resolver);
  if (!HasPositiveParam(*this))
    RefuseObject(*this, resolver, "ManyInteractState", "BalanceSettings",
                 "the tap count (FloatParam0 of " + BalanceSettings->Name + ") must be above 0", _refusal);
}

float ManyInteractState::Target() const {
  const auto* balance = GetBalanceSettings();
  // Falls back to 1, so the divisions by the target never meet zero.
  return balance && balance->FloatParam0 > 0 ? balance->FloatParam0 : 1.0f;
}

void ManyInteractState::Enter() {
  BaseState::Enter();
  ResetState();
}

void ManyInteractState::ResetState() {
  _state = EState::None;
  _processInteract = 0;
  if (auto* bus = _services.SignalBus) bus->FireIfDeclared(TB::TapableBarStopedSignal{this});
}

void ManyInteractState::OnInteractionStarted() {
  BaseState::OnInteractionStarted();
  _processInteract += 1;
  if (auto* bus = _services.SignalBus) bus->FireIfDeclared(TB::TapableBarStartedSignal{this, _processInteract / Target()});
  _state = EState::Process;
}

void ManyInteractState::Tap() {
  if (_state != EState::Process) return;
  _isTap = true;
  _processInteract += 1;
  // The count must pass the target: with 5, the start gives 1, four taps reach 5, and the fifth
  // completes the round. The bar is then sent 1 and not 6/5.
  if (_processInteract > Target()) {
    _state = EState::Complete;
    if (auto* bus = _services.SignalBus) bus->FireIfDeclared(TB::TapableBarUpdatedSignal{this, 1});
  }
}

bool ManyInteractState::Tapping() {
  // Reading clears the mark, so several taps between two calls are reported once.
  const bool tapped = _isTap;
  _isTap = false;
  return tapped;
}

void ManyInteractState::Tick() {
  if (_state != EState::Process || _processInteract < 0) return;
  if (auto* bus = _services.SignalBus)
    bus->FireIfDeclared(TB::TapableBarUpdatedSignal{this, _processInteract / Target()});
}

void ManyInteractState::OnInteractionFinished(int multiplier) {
  Jump();
  BaseState::OnInteractionFinished(multiplier);
  if (auto* bus = _services.SignalBus) bus->FireIfDeclared(TB::TapableBarStopedSignal{this});
}

}  // namespace Game::Entities::Interactable::States
