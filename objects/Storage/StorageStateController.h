#pragma once
#include "objects/Interactable/StateController.h"

namespace Game::Entities::Interactable {

// A store emptied one load per finished order: full at first, its next stage when half empty, and
// the one after (or gone) when empty.
class StorageStateController : public StateController {
 public:
  // Authored: loads left at which the store shows its half-empty stage.
  int HalfEmptyCount = 2;
  // Authored: loads left.
  int Count = 5;

  // The facade's, then the half mark: a mark equal to the count moves one down, so the first load
  // taken shows the half-empty stage.
  void Construct(std::vector<IState*> states, Managers::PathService::IPathGraph* pathGraph,
                 Managers::GameManager::GamePauseManager* gamePauseManager, AviabilityHandler* aviabilityHandler,
                 DI::SignalBus* signalBus, Managers::TaskManager::TaskManager* taskManager,
                 Managers::GameManager::IGameManager* gameManager) override;
  using StateController::Construct;
  // One load less, the facade's finish (the counter reads the new count), "ON_RESOURCE_TASK_FINISHED",
  // and a step at the half mark and at 0.
  void OnInteractionFinished(int multiplier) override;
  // What the store still holds: the current stage's yield times the loads left.
  ResourceStacks GetGiveResources() override;
  // Empties the store and ends every stage up to the last.
  void ToEndState() override;

  // "HalfEmptyCount", "Count" beside the facade's fields.
  static const Engine::FieldTable<StorageStateController>& Fields();
};

}  // namespace Game::Entities::Interactable
