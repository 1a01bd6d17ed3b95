#pragma once
#include "kernel/Workers/EAIAnimationState.h"
#include "platform/core/Math.h"

namespace Game::Entities::Workers {

// A worker's animation, as the AI steps drive it.
class IAIAnimationController {
 public:
  virtual ~IAIAnimationController() = default;
  // The work animation: an interaction type's number.
  virtual void SetInteractAnimation(float interactAnimation) = 0;
  // Facing, from a direction in the plane.
  virtual void SetDirection(Engine::Vec2 direction) = 0;
  virtual void SetState(EAIAnimationState animationState) = 0;
  virtual void SetSpeedMultiplier(float multiplier) = 0;
  // The walking variant; 1 is the walk with a carried bag.
  virtual void SetMoveType(float moveType) = 0;
  virtual void SetIgnorePause(bool flag) = 0;
  virtual EAIAnimationState GetState() const = 0;
};

}  // namespace Game::Entities::Workers
