/*
 * Runs a pick-then-work cycle on top of the base state. A tap moves Ready to WaitingCommand, and a
 * choice moves that to Waiting and either orders a worker's task or, under the hammer, finishes on
 * the spot. A cancel, a refused task or a removed task leads back to Ready. The chosen type is
 * kept in _currentType, which filters both the worker's drop and the hammer's. Enter subscribes to
 * the task and bonus signals, and Exit drops those subscriptions.
 */
#include "states/RestoreableState/SwitchRestoreableState.h"

#include <algorithm>

#include "kernel/BonusManager/Signals/CancelBonusSignal.h"
#include "kernel/Interactable/Signals/ResourcesSelectSignals.h"
#include "kernel/Settings/BalanceSettings.h"
#include "kernel/Tasks/Signals/TaskRemovedSignal.h"
#include "kernel/Tasks/Task.h"
#include "kernel/UIHint/UIRowDefinition.h"
#include "objects/Interactable/StateController.h"
#include "platform/di/Resolver.h"
#include "platform/di/SignalBus.h"
#include "kernel/BonusManager/Signals/StartBonusSignal.h"
#include "workers/tasks/TaskManager.h"

namespace Game::Entities::Interactable::States {

namespace RS = UI::SelectableResources::Signals;
namespace BS = Managers::BonusManager::Signals;
using Managers::BonusManager::BonusType;

void SwitchRestoreableState::Construct(DI::Resolver& resolver) {
  RestoreableState::Construct(resolver);
  SetCollaborators(resolver.TryResolve<Managers::TaskManager::TaskManager>(), resolver.TryResolve<StateController>());
}

void SwitchRestoreableState::Enter() {
  RestoreableState::Enter();
  auto* bus = _services.SignalBus;
  if (!bus) return;
  namespace TS = Managers::TaskManager::Signals;
  if (bus->IsDeclared<TS::TaskRemovedSignal>())
    _taskAndBonus.push_back(bus->Subscribe<TS::TaskRemovedSignal>([this](const TS::TaskRemovedSignal& signal) {
      // The signal reports removed tasks in general, so the target must be a controller whose
      // current state is this one. Only Waiting goes back to Ready; a removal arriving in another
      // phase changes nothing.
      auto* target = signal.Task ? dynamic_cast<StateController*>(signal.Task->GetTarget()) : nullptr;
      if (target && target->GetCurrentState() == this && _currentState == EState::Waiting)
        _currentState = EState::Ready;
    }));
  if (bus->IsDeclared<BS::StartBonusSignal>())
    _taskAndBonus.push_back(bus->Subscribe<BS::StartBonusSignal>(
        [this](const BS::StartBonusSignal& signal) { OnBonusSignal(signal.BonusType); }));
  if (bus->IsDeclared<BS::StopBonusSignal>())
    _taskAndBonus.push_back(bus->Subscribe<BS::StopBonusSignal>(
        [this](const BS::StopBonusSignal& signal) { OnBonusSignal(signal.BonusType); }));
  if (bus->IsDeclared<BS::CancelBonusSignal>())
    _taskAndBonus.push_back(bus->Subscribe<BS::CancelBonusSignal>(
        [this](const BS::CancelBonusSignal& signal) { OnBonusSignal(signal.BonusType); }));
}

void SwitchRestoreableState::Exit() {
  RestoreableState::Exit();
  _taskAndBonus.clear();
}

void SwitchRestoreableState::OnBonusSignal(BonusType type) {
  // Start, stop and cancel of the hammer all close a chooser opened by a plain tap. One opened by
  // the hammer itself has _isApplyBonus set and stays open for its choice.
  if (type == BonusType::MultifunctionalHammer && _currentState == EState::WaitingCommand && !_isApplyBonus)
    SetReady(true);
}

void SwitchRestoreableState::FireSelected() {
  if (auto* bus = _services.SignalBus) bus->FireIfDeclared(RS::ResourcesSelectedSignal{this});
}

void SwitchRestoreableState::Tap() {
  if (_currentState != EState::Ready) return;
  if (auto* bus = _services.SignalBus) bus->FireIfDeclared(RS::ResourcesSelectingSignal{this});
  _currentState = EState::WaitingCommand;
}

std::vector<ResourceStack> SwitchRestoreableState::GetChoices() const {
  const auto* balance = GetBalanceSettings();
  return balance ? balance->Give : std::vector<ResourceStack>{};
}

void SwitchRestoreableState::OnClick(Enums::EResourceType type) {
  if (_currentState != EState::WaitingCommand) return;
  _currentType = type;
  // Waiting must be set before the hammer branch, because OnInteractionFinished returns at once in
  // any other state.
  _currentState = EState::Waiting;
  FireSelected();
  if (_isApplyBonus) {
    OnInteractionFinished(_multiplierBonus);
    // Cleared only after the finish, which reads the flag to decide whether to give the resource
    // here.
    _isApplyBonus = false;
    _multiplierBonus = 1;
    return;
  }
  // A refusal is told by the task manager itself.
  if (!_taskManager || !_stateController || !_taskManager->TryPushTask(*_stateController, false))
    _currentState = EState::Ready;
}

void SwitchRestoreableState::OnCancel() {
  _currentState = EState::Ready;
  FireSelected();
}

void SwitchRestoreableState::SetReady(bool isSilently) {
  RestoreableState::SetReady(isSilently);
  FireSelected();
}

void SwitchRestoreableState::ApplyHammerBonus(float multiplier) {
  _isApplyBonus = true;
  // The fraction is cut off: 2.5 gives 2, and 0.5 gives 0, which the drop later raises to 1.
  _multiplierBonus = static_cast<int>(multiplier);
  Tap();
}

UI::UIRowDefinition SwitchRestoreableState::GiveRow() const {
  UI::UIRowDefinitionSlash row;
  row.Resources = RestoreableState::GiveRow().Resources;
  return row;
}

Game::Interfaces::DropResources SwitchRestoreableState::GetDropResources() {
  Game::Interfaces::DropResources drop = RestoreableState::GetDropResources();
  // Keeps the stacks of the chosen type: from Food 5 and another type 3, choosing Food leaves Food
  // 5. Until a first choice is made the type is Food.
  std::erase_if(drop.ResourceStacks, [this](const ResourceStack& stack) { return stack.ResourceType != _currentType; });
  return drop;
}

void SwitchRestoreableState::OnInteractionFinished(int multiplier) {
  if (_currentState != EState::Waiting) return;
  if (_isApplyBonus) {
    // No worker carries anything home: the chosen resource is given here, with the spell's extra.
    std::vector<ResourceStack> chosen = GetChoices();
    std::erase_if(chosen, [this](const ResourceStack& stack) { return stack.ResourceType != _currentType; });
    // With a multiplier of 2 a chosen stack of 5 becomes 10. GetChoices returned a copy, so the
    // balance settings keep their amounts.
    for (ResourceStack& stack : chosen) stack = stack * std::max(multiplier, 1);
    DropResources(chosen);
  }
  FinishAndRestore(multiplier);
}

}  // namespace Game::Entities::Interactable::States
