#pragma once

namespace Game::Entities::Workers {

class IAIAnimationController;
class IAIMovementController;
class IAIViewController;

// What the AI steps drive a worker through: its walking, its drawing and its animation. The worker
// owns all three; a step keeps none of them beyond the call it was handed the facade for.
class IAIFacade {
 public:
  virtual ~IAIFacade() = default;
  virtual IAIMovementController& GetMovementController() = 0;
  virtual IAIViewController& GetViewController() = 0;
  virtual IAIAnimationController& GetAnimationController() = 0;
};

}  // namespace Game::Entities::Workers
