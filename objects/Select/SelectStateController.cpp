/*
 * Runs the harvest cycle of a select object on top of the general state machine. A finished
 * interaction jumps to the last state and sets a countdown; Tick runs it down and then calls the
 * same step again, which returns to the first state. Signals start and stop the producing bar
 * around that time. A separate blocked flag, set through the select interface, switches off
 * interaction, hint, outline and bonus.
 */
#include "objects/Select/SelectStateController.h"

#include "kernel/Interactable/IBalanceSettingsProvider.h"
#include "kernel/Interfaces/IResourceProvider.h"
#include "kernel/Path/Signals/PathChangedSignal.h"
#include "kernel/ProgressBars/ProgressBarSignals.h"
#include "kernel/Settings/BalanceSettings.h"
#include "objects/Interactable/Signals/ObjectSignals.h"
#include "objects/WorkerBuilding/IProducingBarKey.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/di/Resolver.h"
#include "platform/di/SignalBus.h"
#include "rules/BonusManager/Signals/UpdateBonusSignal.h"
#include "workers/tasks/TaskManager.h"

namespace Game::Entities::Interactable {

namespace PB = UI::ProducingBar::Signals;
using Managers::BoosterManager::BoosterArgument;
using Managers::BoosterManager::BoosterType;

void SelectStateController::Construct(DI::Resolver& resolver) {
  StateController::Construct(resolver);
  _barKey = resolver.TryResolve<IProducingBarKey>();
  _time = &Component::GetGameObject().GetWorld().Time();
}

void SelectStateController::Tick() {
  StateController::Tick();
  // The countdown matters only in the last state; elsewhere the leftover value is ignored, and the
  // next harvest overwrites it.
  if (States.empty() || GetCurrentStateIndex() != GetStatesCount() - 1) return;
  // The harvest runs on scaled time whatever the game state, also while paused.
  if (_timeout < 0) HarvestStep();
  // Subtracted after the test, so the end comes one tick after the value drops below zero. With 2
  // seconds, rate 2 and ticks of 0.5, it goes 2, 1, 0, -1 and the fourth tick ends the harvest.
  if (_time) _timeout -= _time->DeltaTime() * _multiplier;
}

// Works as a toggle: from any other state it starts the harvest, from the last one it ends it.
void SelectStateController::HarvestStep() {
  const int last = GetStatesCount() - 1;
  if (last < 0) return;
  if (GetCurrentStateIndex() != last) {
    SetState(last);
    IState* harvest = GetCurrentState();
    const auto* balance = dynamic_cast<Interfaces::IBalanceSettingsProvider*>(harvest);
    // Must follow SetState, since the time is read from the harvest state itself; a state without
    // balance settings gets 0.
    _timeout = balance && balance->GetBalanceSettings() ? balance->GetBalanceSettings()->InteractionTime : 0.0f;
    if (_signalBus)
      _signalBus->FireIfDeclared(PB::ProducingStartSignal{_barKey && harvest ? _barKey->GetBarKey(*harvest) : nullptr,
                                                          _timeout, _multiplier});
    return;
  }
  // Taken before SetState(0), so that the stop signal carries the key of the harvest state, as the
  // start signal did.
  IState* harvest = GetCurrentState();
  if (_signalBus)
    _signalBus->FireIfDeclared(PB::ProducingStopSignal{_barKey && harvest ? _barKey->GetBarKey(*harvest) : nullptr});
  SetState(0);
  if (_signalBus) _signalBus->FireIfDeclared(Managers::PathService::Signals::PathChangedSignal{});
}

void SelectStateController::Blocked() {
  _isBlocked = true;
  if (_signalBus) _signalBus->FireIfDeclared(Signals::StateChangedSignal{});
}

bool SelectStateController::IsBlocked() const {
  // Blocked already from the last state but one: with three states, index 1 is grown, and one more
  // grow step would enter the harvest state.
  if (_isBlocked || GetCurrentStateIndex() >= GetStatesCount() - 2) return true;
  auto* tasks = _taskManager;
  // An order already placed for this object also blocks it, though the flag is not set.
  return tasks && !tasks->CheckTaskNotDuplicated(const_cast<SelectStateController&>(*this));
}

bool SelectStateController::IsLastState() const { return GetCurrentStateIndex() == GetStatesCount() - 1; }

bool SelectStateController::IsInteractable() const { return StateController::IsInteractable() && !_isBlocked; }
bool SelectStateController::IsShowingHint() const { return StateController::IsShowingHint() && !_isBlocked; }
bool SelectStateController::IsShowingOutline() const { return StateController::IsShowingOutline() && !_isBlocked; }
bool SelectStateController::IsAvailableBonus() { return StateController::IsAvailableBonus() && !_isBlocked; }

StateController::ResourceStacks SelectStateController::GetProvidedResourcesForDeadlockManager() {
  if (States.size() > 1)
    if (auto* grown = dynamic_cast<Game::Interfaces::IResourceProvider*>(States[1]))
      return grown->GetProvidedResourcesForDeadlockManager();
  return StateController::GetProvidedResources();
}

void SelectStateController::AppliedBooster(BoosterType boosterType, const std::vector<BoosterArgument>& args) {
  StateController::AppliedBooster(boosterType, args);
  if (boosterType != BoosterType::Acceleration || args.empty()) return;
  // The new rate replaces the old one: 2 and then 3 gives 3, not 6. An argument that holds no
  // float leaves it unchanged.
  if (const float* rate = std::get_if<float>(&args[0])) _multiplier = *rate;
}

void SelectStateController::OnInteractionFinished(int multiplier) {
  StateController::OnInteractionFinished(multiplier);
  // Starts the harvest if it is not running; a call during the last state would end it at once.
  HarvestStep();
  if (_signalBus)
    _signalBus->FireIfDeclared(
        Managers::BonusManager::Signals::UpdateBonusSignal{Managers::BonusManager::BonusType::MultifunctionalHammer});
}

}  // namespace Game::Entities::Interactable
