#pragma once
#include "platform/core/Math.h"

namespace Game::Entities::Interactable::Interfaces {

// One of the two positions of a switching building, as the building drives it: the building tells
// each position where the other one stands, slides the figure there and sets whether the position
// blocks its waypoint.
class ISwitchableState {
 public:
  virtual ~ISwitchableState() = default;
  // Where the figure slides to while the building switches away from this position.
  virtual void SetNextStatePosition(Engine::Vec3 position) = 0;
  // The slide to the next position; nothing while a slide is playing.
  virtual void Moving() = 0;
  // PathSettings.Attached of the position.
  virtual void SetAttached(bool attached) = 0;
  // Ends a slide under way and puts the figure back where the position started.
  virtual void StopMoving() = 0;
};

}  // namespace Game::Entities::Interactable::Interfaces
