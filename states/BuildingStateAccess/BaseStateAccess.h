#pragma once
#include "objects/ResourceBuilding/IBuildingStateAccess.h"

namespace Game::Entities::Interactable::States {

// The buildings' view of the stage classes: the "takes orders" flag of a BaseState and the clock of
// a timed producer. It holds nothing, so one serves every building.
class BaseStateAccess final : public IBuildingStateAccess {
 public:
  bool SetInteractable(IState& state, bool interactable) const override;
  std::optional<float> GetProducerLastTime(const IState& state) const override;
};

}  // namespace Game::Entities::Interactable::States
