#pragma once
#include <optional>

namespace Game::Entities::Interactable {

class IState;

// What the buildings ask of their stages beyond the facade's interfaces: the stages' classes live
// one layer up, so the stage layer hands the buildings this view of them when it registers them.
class IBuildingStateAccess {
 public:
  virtual ~IBuildingStateAccess() = default;
  // Sets the stage's authored "takes orders" flag; false when the stage has none.
  virtual bool SetInteractable(IState& state, bool interactable) const = 0;
  // The seconds left of the stage's production when it is a timed producer (the largest float while
  // it is frozen); none for any other stage.
  virtual std::optional<float> GetProducerLastTime(const IState& state) const = 0;
};

}  // namespace Game::Entities::Interactable
