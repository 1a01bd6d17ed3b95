/*
 * Moves an obstacle one stage on after each finished interaction and keeps its depth layer in line
 * with its progress. OnInteractionFinished and ToEndState both step through the virtual NextState,
 * so a subclass that delays or fades changes both at once.
 */
#include "objects/Forward/ForwardStateController.h"

#include "kernel/Interactable/IPathSettingsProvider.h"
#include "objects/Forward/ForwardAnswers.h"
#include "kernel/Settings/PathSettings.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/di/SignalBus.h"
#include "rules/BonusManager/Signals/UpdateBonusSignal.h"
#include "workers/AlignManager/AlignManager.h"

namespace Game::Entities::Interactable {

const Engine::FieldTable<ForwardStateController>& ForwardStateController::Fields() {
  static const Engine::FieldTable<ForwardStateController> table{
      {"DontExitFromLastState", &ForwardStateController::DontExitFromLastState}};
  return table;
}

// The facade's finish runs while the worked stage is still current, and the hammer is told only
// after the step has been asked for.
void ForwardStateController::OnInteractionFinished(int multiplier) {
  StateController::OnInteractionFinished(multiplier);
  NextState();
  UpdateHammerBonus();
}

void ForwardStateController::UpdateHammerBonus() {
  if (_signalBus)
    _signalBus->FireIfDeclared(Managers::BonusManager::Signals::UpdateBonusSignal{
        Managers::BonusManager::BonusType::MultifunctionalHammer});
}

void ForwardStateController::NextState() {
  // Returning here also keeps an obstacle that stays from sinking another layer with each further
  // request.
  if (IsLastState() && DontExitFromLastState) return;
  StateController::NextState();
  if (IsLastState()) LowerLayer();
}

void ForwardStateController::LowerLayer() {
  const auto layer = static_cast<int32_t>(Layer);
  // Layer 3 becomes 2, while 0 stays 0; the realignment runs either way.
  if (layer > 0) Layer = static_cast<Components::EVirtualLayer>(layer - 1);
  Managers::AlignManager::AlignManager::Realign(*this);
}

bool ForwardStateController::IsAvailableBonus() { return StateController::IsAvailableBonus() && IsInteractable(); }

bool ForwardStateController::IsCountGoals() const { return ForwardAnswers::IsCountGoals(*this); }

bool ForwardStateController::IsStateAttached(int index) const {
  if (index < 0 || index >= GetStatesCount()) return false;
  auto* settings = dynamic_cast<Interfaces::IPathSettingsProvider*>(States[static_cast<size_t>(index)]);
  return settings && settings->GetPathSettings().Attached;
}

bool ForwardStateController::IsPathWillUnblocked() { return ForwardAnswers::IsPathWillUnblocked(*this); }

// With no stages the index is -1, which IsStateAttached answers with false.
bool ForwardStateController::IsPathWillBeUnlockedDuringGameplay() { return IsStateAttached(GetStatesCount() - 1); }

void ForwardStateController::ToEndState() {
  // Each step moves on or ends the object; the bound only guards against a stage that never lets go.
  for (int guard = GetStatesCount(); guard >= 0 && _isAlive && !IsLastState(); --guard) NextState();
  // Reaching the last stage is not yet the end: if it still takes orders, one more step is asked
  // for.
  if (_isAlive && IsInteractable()) NextState();
}

}  // namespace Game::Entities::Interactable
