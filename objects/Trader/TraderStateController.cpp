#include "objects/Trader/TraderStateController.h"

#include "kernel/UIHint/IUIHint.h"
#include "platform/core/FieldTable.h"
#include "workers/tasks/TaskManager.h"

namespace Game::Entities::Interactable {

const Engine::FieldTable<TraderStateController>& TraderStateController::Fields() {
  static const Engine::FieldTable<TraderStateController> table{
      {"CountTrading", &TraderStateController::CountTrading},
      {"SwitchToNextStateAfterFinish", &TraderStateController::SwitchToNextStateAfterFinish}};
  return table;
}

void TraderStateController::OnHintShown(UI::IUIHint& hint) {
  // A trader with nothing left to trade hides the bubble at once; it stays its own until removed.
  if (CountTrading > 0)
    StateController::OnHintShown(hint);
  else
    hint.FadeVeryFastOut();
}

void TraderStateController::OnInteractionFinished(int multiplier) {
  --CountTrading;
  StateController::OnInteractionFinished(multiplier);
  if (CountTrading == 0) FinishTrading();
}

void TraderStateController::FinishTrading() {
  if (SwitchToNextStateAfterFinish)
    NextState();
  else
    DetachFromPath();
}

void TraderStateController::ForceDecreaseCount() {
  if (_taskManager && _taskManager->GetTaskForTarget(*this)) return;
  // The hammer may hit more objects than the trader has trades left; the count stays at 0 then.
  if (CountTrading <= 0) return;
  --CountTrading;
  if (CountTrading == 0) FinishTrading();
}

bool TraderStateController::IsInteractableOrWorking() const {
  return StateController::IsInteractableOrWorking() && IsAvailable();
}

TraderStateController::ResourceStacks TraderStateController::GetAllConsumedResources() {
  ResourceStacks all = StateController::GetAllConsumedResources();
  for (ResourceStack& stack : all) stack.ResourceCount *= CountTrading;
  return all;
}

}  // namespace Game::Entities::Interactable
