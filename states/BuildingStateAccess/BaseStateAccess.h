#pragma once
#include "objects/ResourceBuilding/IBuildingStateAccess.h"
#include "objects/WorkerBuilding/IProducingBarKey.h"

namespace Game::Entities::Interactable::States {

// The buildings' view of the stage classes: the "takes orders" flag of a BaseState, the clock of a
// timed producer, and the stage as the producing bars key it. It holds nothing, so one serves every
// building.
class BaseStateAccess final : public IBuildingStateAccess, public IProducingBarKey {
 public:
  bool SetInteractable(IState& state, bool interactable) const override;
  std::optional<float> GetProducerLastTime(const IState& state) const override;
  BaseState* GetBarKey(IState& state) const override;
};

}  // namespace Game::Entities::Interactable::States
