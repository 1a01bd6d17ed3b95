#pragma once

namespace Game::Entities::Workers {

// What the level's totems speed up: a worker's walking or its work.
class ITotemEffectProvider {
 public:
  virtual ~ITotemEffectProvider() = default;
  virtual void SetTotemMultiplier(float multiplier) = 0;
};

}  // namespace Game::Entities::Workers
