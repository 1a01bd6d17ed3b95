#pragma once
#include "objects/ResourceBuilding/ResourceBuilding.h"

namespace Game::Entities::Interactable {

// A resource building whose stages keep their authored "takes orders" flags: its stages decide
// whether it is orderable, also at its cap, where it no longer steps. A finished order is its
// stage's business alone: no signal, no state-machine event.
class ResourceBuildingWithWorker : public ResourceBuilding {
 public:
  void OnInteractionFinished(int multiplier) override;
  bool IsInteractable() const override;
  void UpdateState() override;
};

}  // namespace Game::Entities::Interactable
