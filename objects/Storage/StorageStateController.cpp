/*
 * Runs a store that finished orders empty load by load, with Count as the one figure behind its
 * stage changes and the resources it reports. Construct settles the half mark before the first
 * order; ToEndState skips the orders and runs the remaining stages out.
 */
#include "objects/Storage/StorageStateController.h"

#include "platform/core/FieldTable.h"

namespace Game::Entities::Interactable {

const Engine::FieldTable<StorageStateController>& StorageStateController::Fields() {
  static const Engine::FieldTable<StorageStateController> table{
      {"HalfEmptyCount", &StorageStateController::HalfEmptyCount}, {"Count", &StorageStateController::Count}};
  return table;
}

void StorageStateController::Construct(std::vector<IState*> states, Managers::PathService::IPathGraph* pathGraph,
                                       Managers::GameManager::GamePauseManager* gamePauseManager,
                                       AviabilityHandler* aviabilityHandler, DI::SignalBus* signalBus,
                                       Managers::TaskManager::TaskManager* taskManager,
                                       Managers::GameManager::IGameManager* gameManager) {
  StateController::Construct(std::move(states), pathGraph, gamePauseManager, aviabilityHandler, signalBus,
                             taskManager, gameManager);
  // Count is lowered before it is compared, so a mark equal to the starting count would not be
  // met: with 5 and 5 the first finish already compares 4.
  if (HalfEmptyCount == Count) HalfEmptyCount = Count - 1;
}

void StorageStateController::OnInteractionFinished(int multiplier) {
  --Count;
  StateController::OnInteractionFinished(multiplier);
  SendFsmEvent("ON_RESOURCE_TASK_FINISHED");
  // With 5 loads and a mark of 2, the finishes leave 4, 3, 2, 1, 0 and step at 2 and 0. One
  // condition covers both, so a mark of 0 steps once, not twice.
  if (Count == 0 || Count == HalfEmptyCount) NextState();
}

StorageStateController::ResourceStacks StorageStateController::GetGiveResources() {
  ResourceStacks held;
  if (auto* provider = Current().WinProvider)
    for (const ResourceStack& stack : provider->GetGiveResources()) held.push_back(stack * Count);
  return held;
}

void StorageStateController::ToEndState() {
  Count = 0;
  // Each pass steps once; the count of stages bounds it even if the last stage never reports last.
  for (int guard = GetStatesCount(); !IsLastState() && _isAlive && guard > 0; --guard) {
    // The stage being left has to be ended first, while Current() still refers to it.
    if (auto* provider = Current().WinProvider) provider->ToEndState();
    NextState();
  }
}

}  // namespace Game::Entities::Interactable
