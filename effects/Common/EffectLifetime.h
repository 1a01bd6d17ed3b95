#pragma once
#include <memory>

#include "platform/core/Math.h"

namespace Engine {
class IRandom;
}

namespace Game::FX {

// Whether an effect service is still there, for the routines it hands out and the tween callbacks
// it leaves behind: both may outlive it (a caller's routine host, a pooled icon's tweens).
class EffectLifetime {
 public:
  EffectLifetime() = default;
  EffectLifetime(const EffectLifetime&) = delete;
  EffectLifetime& operator=(const EffectLifetime&) = delete;
  ~EffectLifetime() { End(); }

  void End() { *_alive = false; }
  bool IsAlive() const { return *_alive; }
  // Read after every wait of a routine and in every late callback.
  std::shared_ptr<const bool> Token() const { return _alive; }

 private:
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

// A point inside the sphere of `radius` round the origin, uniform over its volume.
Engine::Vec3 InsideSphere(Engine::IRandom& random, float radius);

// The angle about z to turn to from `fromDegrees` so that the turn to `toDegrees` takes the
// shortest way (at most half a turn either side).
float ShortestZ(float fromDegrees, float toDegrees);

}  // namespace Game::FX
