#pragma once

namespace Game::Entities::Interactable {
class IState;
namespace States {
class BaseState;
}
}  // namespace Game::Entities::Interactable

namespace Game::Entities::Interactable {

// The producing bars are keyed by their stage as the stage class, which lives one layer up: the
// stage layer gives the geyser this view of its stages. Without one the bar signals carry no key.
class IProducingBarKey {
 public:
  virtual ~IProducingBarKey() = default;
  // The stage as the bars know it; null when it is not one of theirs.
  virtual States::BaseState* GetBarKey(IState& state) const = 0;
};

}  // namespace Game::Entities::Interactable
