#pragma once
#include "kernel/Workers/IWorker.h"

namespace Game::Entities::Workers {

// A worker made of the usual parts (movement and work controllers): what the totems, the boosters
// and the spells set on it.
class IWorkerFacade : public IWorker {
 public:
  // The totem factor on walking speed (the movement controller's).
  virtual void SetMovementTotemMultiplier(float multiplier) = 0;
  // The totem factor on work speed (the work controller's); it tells the running work at once.
  virtual void SetWorkTotemMultiplier(float multiplier) = 0;
  // The boosters' and the acceleration spell's factor on walking and work speed (1 to undo it).
  virtual void SetSpeedMultiplier(float multiplier) = 0;
};

}  // namespace Game::Entities::Workers
