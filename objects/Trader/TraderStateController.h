#pragma once
#include "objects/Interactable/StateController.h"

namespace Game::Entities::Interactable {

// A trader with a fixed number of trades; after the last one it frees its waypoint, or steps to
// its next stage.
class TraderStateController : public StateController {
 public:
  // Authored: trades left.
  int CountTrading = 3;
  // Authored: after the last trade step to the next stage instead of leaving the graph.
  bool SwitchToNextStateAfterFinish = false;

  void OnHintShown(UI::IUIHint& hint) override;
  // One trade less, the facade's finish (the counter reads the new count), and the end at 0.
  void OnInteractionFinished(int multiplier) override;
  bool IsInteractableOrWorking() const override;
  // What the remaining trades will cost.
  ResourceStacks GetAllConsumedResources() override;
  // A trade taken away without an order (the hammer used on something this trader sells): nothing
  // while an order for the trader is under way. Never below 0. Fires no signal.
  void ForceDecreaseCount();

  // "CountTrading", "SwitchToNextStateAfterFinish" beside the facade's fields.
  static const Engine::FieldTable<TraderStateController>& Fields();

 private:
  void FinishTrading();
};

}  // namespace Game::Entities::Interactable
