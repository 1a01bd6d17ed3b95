#pragma once
#include "objects/Forward/ForwardStateController.h"

namespace Game::Entities::Interactable {

// Steps forward with each finished interaction and stops at its last stage: it never leaves and
// never changes its depth layer.
class UpperStateController : public StateController {
 public:
  void OnInteractionFinished(int multiplier) override;
  bool IsAvailableBonus() override;
  bool IsCountGoals() const override;
  bool IsPathWillUnblocked() override;
  void ToEndState() override;
};

}  // namespace Game::Entities::Interactable
