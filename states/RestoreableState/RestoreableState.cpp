#include "states/RestoreableState/RestoreableState.h"

#include <cmath>

#include "kernel/Settings/BalanceSettings.h"
#include "objects/Interactable/Signals/ObjectSignals.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/di/SignalBus.h"
#include "rules/BonusManager/Signals/UpdateBonusSignal.h"

namespace Game::Entities::Interactable::States {

using Managers::BoosterManager::BoosterArgument;
using Managers::BoosterManager::BoosterType;

RestoreableState::RestoreableState(const Engine::ITime& time) : _time(time) {}

void RestoreableState::Construct(DI::Resolver& resolver) {
  BaseState::Construct(resolver);
  if (const auto* balance = GetBalanceSettings()) _currentTimeout = _maxTimeout = balance->FloatParam0;
}

void RestoreableState::Construct(const BaseStateServices& services) {
  BaseState::Construct(services);
  if (const auto* balance = GetBalanceSettings()) _currentTimeout = _maxTimeout = balance->FloatParam0;
}

void RestoreableState::OnCreated() {
  BaseState::OnCreated();
  _childGameObjects = Component::GetGameObject().Children();
  SetReady(true);
}

void RestoreableState::ShowOnly(int index) {
  for (int i = 0; i < static_cast<int>(_childGameObjects.size()); ++i) _childGameObjects[i]->SetActive(i == index);
}

void RestoreableState::SetReady(bool isSilently) {
  _currentState = EState::Ready;
  ShowOnly(0);
  if (auto* bus = _services.SignalBus) {
    bus->FireIfDeclared(Managers::BonusManager::Signals::UpdateBonusSignal{
        Managers::BonusManager::BonusType::MultifunctionalHammer});
    bus->FireIfDeclared(Signals::StateChangedSignal{});
  }
  if (!isSilently) PlayClip(AudioSettings.Special1);
}

void RestoreableState::SetRestore() {
  _currentState = EState::Restore;
  _currentTimeout = _maxTimeout;
  ShowOnly(1);
}

void RestoreableState::Tick() {
  if (_currentState != EState::Restore) return;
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
  const int stage = static_cast<int>(std::nearbyint(progress * static_cast<float>(n - 2)));
  ShowOnly(stage + 1);
}

void RestoreableState::OnInteractionCancelled() {
  BaseState::OnInteractionCancelled();
  SetReady(true);
}

void RestoreableState::OnInteractionFinished(int multiplier) {
  BaseState::OnInteractionFinished(multiplier);
  SetRestore();
}

bool RestoreableState::IsInteractable() const { return BaseState::IsInteractable() && IsReady(); }

bool RestoreableState::IsAvailableBonus() { return BaseState::IsAvailableBonus() && IsReady(); }

bool RestoreableState::IsShowingHint() const { return BaseState::IsShowingHint() && IsReady(); }

void RestoreableState::AppliedBooster(BoosterType boosterType, const std::vector<BoosterArgument>& args) {
  BaseState::AppliedBooster(boosterType, args);
  if (boosterType != BoosterType::Acceleration || args.empty()) return;
  if (const auto* rate = std::get_if<float>(&args.front())) SetSpeedMultiplier(*rate);
}

void RestoreableState::SetSpeedMultiplier(float multiplier) {
  _speedMultiplier = multiplier;
  _currentMultiplier = multiplier;
}

bool RestoreableState::TrySetSpeedMultiplier(float multiplier) {
  SetSpeedMultiplier(multiplier);
  return true;
}

}  // namespace Game::Entities::Interactable::States
