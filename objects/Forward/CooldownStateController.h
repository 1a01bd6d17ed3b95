#pragma once
#include "objects/Forward/ForwardStateController.h"

namespace Game::Entities::Interactable {

// An obstacle with a countdown stage: worked in time, it leaves the level at once; left alone, it
// moves on by itself the moment the countdown runs out.
class CooldownStateController : public ForwardStateController {
 public:
  void OnInteractionFinished(int multiplier) override;
  void Tick() override;
};

}  // namespace Game::Entities::Interactable
