#pragma once
#include "objects/Forward/ForwardStateController.h"

namespace Game::Entities::Interactable {

// A hole whose every stage but the last one the hammer clears in one blow.
class PiranhaHole : public ForwardStateController {
 public:
  void ApplyHammerBonus(float multiplier) override;
};

}  // namespace Game::Entities::Interactable
