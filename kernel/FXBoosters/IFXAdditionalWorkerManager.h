#pragma once
#include "kernel/BoosterManager/BoosterType.h"
#include "kernel/Interfaces/EWorkerType.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

namespace Game::FX {

// Worker and booster icons of the level's game canvas that pop and fly. Each call returns a routine
// for the caller to run on a routine host; it ends when its icon is back in the pool.
class IFXAdditionalWorkerManager {
 public:
  virtual ~IFXAdditionalWorkerManager() = default;
  // A worker icon swells at `start`, shrinks back and flies to `end`; `isReverse` mirrors it.
  virtual Engine::Routine Show(Engine::Vec3 start, Engine::Vec3 end, Entities::Enums::EWorkerType worker,
                               bool isReverse) = 0;
  // The booster's icon pops at `start`, wobbles, jumps up and vanishes.
  virtual Engine::Routine Show(Engine::Vec3 start, Managers::BoosterManager::BoosterType type) = 0;
};

}  // namespace Game::FX
