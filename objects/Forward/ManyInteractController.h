#pragma once
#include "objects/Forward/ForwardStateController.h"

namespace Game::Entities::Interactable {

// An obstacle whose stage has a tap bar the player fills while a worker works: filled in time, the
// object moves on; failed, the stage starts again; still running, nothing changes.
class ManyInteractController : public ForwardStateController {
 public:
  void OnInteractionFinished(int multiplier) override;
};

}  // namespace Game::Entities::Interactable
