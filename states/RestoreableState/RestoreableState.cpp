/*
 * Runs a source through a cycle of ready, worked on and restoring. A finished interaction calls
 * SetRestore, Tick counts the time down at the current rate, and SetReady closes the cycle; each
 * step picks the child to show and tells the bus. Booster, bonus and frost all end in
 * SetSpeedMultiplier, so the rate is worked out in one place. _currentState stays Ready during the
 * work itself and changes when the work finishes.
 */
#include "states/RestoreableState/RestoreableState.h"

#include <cmath>

#include "kernel/Interactable/IPathController.h"
#include "kernel/ProgressBars/ProgressBarSignals.h"
#include "kernel/Settings/BalanceSettings.h"
#include "objects/Interactable/Signals/ObjectSignals.h"
#include "objects/MaterialAnimator/MaterialAnimator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/di/SignalBus.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/Entry.h"
#include "platform/skeleton/SkeletalView.h"
#include "rules/BonusManager/Signals/UpdateBonusSignal.h"
#include "states/BaseState/StateRefusal.h"
#include "workers/InteractableManager/Signals/FrozenStateChangedSignal.h"

namespace Game::Entities::Interactable::States {

namespace RB = UI::RestoreableBar::Signals;
using Managers::BoosterManager::BoosterArgument;
using Managers::BoosterManager::BoosterType;

RestoreableState::RestoreableState(const Engine::ITime& time) : _time(time) {}

void RestoreableState::TakeRestoreTime(DI::Resolver* resolver) {
  if (const auto* balance = GetBalanceSettings()) _currentTimeout = _maxTimeout = balance->FloatParam0;
  // Without a resolver the time is taken over with no check. The _isRefused flag set below lets a
  // derived Construct see that an error was already raised.
  if (!resolver || HasPositiveParam(*this)) return;
  _isRefused = true;
  RefuseObject(*this, *resolver, "RestoreableState", "BalanceSettings",
                 "the restore time (FloatParam0 of " + BalanceSettings->Name + ") must be above 0 seconds", _refusal);
}

void RestoreableState::Construct(DI::Resolver& resolver) {
  BaseState::Construct(resolver);
  CollectChildren();
  TakeRestoreTime(&resolver);
}

void RestoreableState::Construct(const BaseStateServices& services) {
  BaseState::Construct(services);
  CollectChildren();
  TakeRestoreTime(nullptr);
}

// The place in this list is the meaning of a child (0 ready, 1 just used, 2 and up growth), so the
// animation's object must stay out or the later looks would shift. The list is cleared first
// because construction and creation both fill it.
void RestoreableState::CollectChildren() {
  Engine::GameObject* animation = WorkingAnimation ? &WorkingAnimation->GetGameObject() : nullptr;
  _childGameObjects.clear();
  for (Engine::GameObject* child : Component::GetGameObject().Children())
    if (child != animation) _childGameObjects.push_back(child);
}

void RestoreableState::OnCreated() {
  BaseState::OnCreated();
  CollectChildren();
  if (WorkingAnimation) WorkingAnimation->Initialize();
  // Silent, so a level does not open with the ready sound of its sources.
  SetReady(true);
}

void RestoreableState::ShowOnly(int index) {
  for (int i = 0; i < static_cast<int>(_childGameObjects.size()); ++i) _childGameObjects[i]->SetActive(i == index);
}

void RestoreableState::HideWorkingAnimation() {
  if (WorkingAnimation) WorkingAnimation->GetGameObject().SetActive(false);
}

void RestoreableState::Enter() {
  BaseState::Enter();
  auto* bus = _services.SignalBus;
  if (bus && bus->IsDeclared<Signals::FrozenStateChangedSignal>())
    _frozenStateChanged = bus->Subscribe<Signals::FrozenStateChangedSignal>(
        [this](const Signals::FrozenStateChangedSignal& signal) { OnFrozenStateChanged(signal); });
}

void RestoreableState::Exit() {
  BaseState::Exit();
  // Frost changes are no longer heard after this, and _isFrozen keeps its last value.
  _frozenStateChanged = {};
}

// Also called when no restore was running, on creation and after a cancel, so the stop signal can
// come without a start before it.
void RestoreableState::SetReady(bool isSilently) {
  _currentState = EState::Ready;
  HideWorkingAnimation();
  ShowOnly(0);
  if (auto* bus = _services.SignalBus) {
    bus->FireIfDeclared(Managers::BonusManager::Signals::UpdateBonusSignal{
        Managers::BonusManager::BonusType::MultifunctionalHammer});
    bus->FireIfDeclared(RB::RestoreableStopRestoreSignal{this});
    bus->FireIfDeclared(Signals::StateChangedSignal{});
  }
  if (!isSilently) PlayClip(AudioSettings.Special1);
}

void RestoreableState::SetRestore() {
  _currentState = EState::Restore;
  // The full time is set before the signal, which carries it as the seconds left.
  _currentTimeout = _maxTimeout;
  HideWorkingAnimation();
  ShowOnly(1);
  if (auto* bus = _services.SignalBus)
    bus->FireIfDeclared(RB::RestoreableStartRestoreSignal{this, _currentTimeout, _maxTimeout, _currentMultiplier});
}

void RestoreableState::Tick() {
  if (_currentState != EState::Restore) return;
  // At a rate of 2 a frame of 0.5 s takes off 1 s; at 0, under frost, the countdown and the growth
  // stage stand still.
  _currentTimeout -= _time.DeltaTime() * _currentMultiplier;
  if (_currentTimeout <= 0) {
    SetReady(false);
    Punch();
    return;
  }
  // The growth stages, children 2 and up, in step with the restore.
  const int n = static_cast<int>(_childGameObjects.size());
  if (n < 3 || _maxTimeout <= 0) return;
  const float progress = 1 - _currentTimeout / _maxTimeout;
  // The stage runs from 0 to n - 2, so the index shown runs from 1 to n - 1 and stays in range.
  // With 5 children and 10 of 20 s left, progress is 0.5, 1.5 rounds to 2 and child 3 is shown.
  const int stage = static_cast<int>(std::nearbyint(progress * static_cast<float>(n - 2)));
  ShowOnly(stage + 1);
}

void RestoreableState::OnInteractionStarted() {
  BaseState::OnInteractionStarted();
  if (!WorkingAnimation) return;
  // No child has index -1, so this hides them all and leaves the working animation alone on view.
  ShowOnly(-1);
  WorkingAnimation->GetGameObject().SetActive(true);
  Skeleton::Entry entry = WorkingAnimation->GetAnimationState().Current();
  if (!entry) return;
  const float work = BalanceSettings ? BalanceSettings->InteractionTime : 0;
  entry.SetTrackTime(0);
  // A 2 s animation over 4 s of work plays at 0.5. Without a work time the entry keeps its own
  // scale.
  if (work > 0) entry.SetTimeScale(entry.Duration() / work);
}

void RestoreableState::OnInteractionCancelled() {
  // The state was still Ready, so no restore begins; SetReady brings back the ready look that the
  // start of work had hidden.
  BaseState::OnInteractionCancelled();
  SetReady(true);
}

void RestoreableState::FinishAndRestore(int multiplier) {
  BaseState::OnInteractionFinished(multiplier);
  SetRestore();
}

void RestoreableState::OnInteractionFinished(int multiplier) { FinishAndRestore(multiplier); }

int RestoreableState::GiveCount(Enums::EResourceType type) const {
  if (const auto* balance = GetBalanceSettings())
    for (const ResourceStack& stack : balance->Give)
      if (stack.ResourceType == type) return stack.ResourceCount;
  return 0;
}

bool RestoreableState::IsInteractable() const { return BaseState::IsInteractable() && IsReady(); }

bool RestoreableState::IsAvailableBonus() { return BaseState::IsAvailableBonus() && IsReady(); }

bool RestoreableState::IsShowingHint() const { return BaseState::IsShowingHint() && IsReady(); }

void RestoreableState::AppliedBooster(BoosterType boosterType, const std::vector<BoosterArgument>& args) {
  BaseState::AppliedBooster(boosterType, args);
  if (boosterType != BoosterType::Acceleration || args.empty()) return;
  // An argument of another type than float leaves the rate as it is.
  if (const auto* rate = std::get_if<float>(&args.front())) SetSpeedMultiplier(*rate);
}

void RestoreableState::SetSpeedMultiplier(float multiplier) {
  _speedMultiplier = multiplier;
  // The wanted rate is kept apart from the applied one: a rate of 1.5 set under frost applies as 0
  // and takes effect on the thaw.
  _currentMultiplier = _isFrozen ? 0.0f : multiplier;
  if (auto* bus = _services.SignalBus) bus->FireIfDeclared(RB::RestoreableSpeedChangedSignal{this, _currentMultiplier});
}

bool RestoreableState::TrySetSpeedMultiplier(float multiplier) {
  SetSpeedMultiplier(multiplier);
  return true;
}

void RestoreableState::OnFrozenStateChanged(const Signals::FrozenStateChangedSignal& signal) {
  auto* path = _services.PathController;
  if (!path || !path->CheckWayPoint(signal.Point)) return;
  _isFrozen = signal.Flag;
  // Applies the remembered rate again, now under the new frost flag.
  SetSpeedMultiplier(_speedMultiplier);
}

void RestoreableState::StartLightRestorable() {
  if (auto* animator = _services.Materials) animator->StartFlashing();
  _isLight = true;
}

void RestoreableState::StopLightRestorable() {
  if (auto* animator = _services.Materials) animator->StopFlashing();
  _isLight = false;
}

}  // namespace Game::Entities::Interactable::States
