#pragma once
#include "objects/ResourceBuilding/ResourceBuilding.h"

namespace Game::Entities::Interactable {

// A resource building whose stages all take orders: at its cap it stays orderable (its stage
// decides) and no longer steps. A finished order tells the object's listeners but not its state
// machine.
class ProducingBuilding : public ResourceBuilding {
 public:
  void OnInteractionFinished(int multiplier) override;
  bool IsInteractable() const override;
  void UpdateState() override;
};

}  // namespace Game::Entities::Interactable
