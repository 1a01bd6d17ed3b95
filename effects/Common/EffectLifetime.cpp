/*
 * Draws random points inside a sphere and finds the nearest equivalent of a turn about z.
 */
#include "effects/Common/EffectLifetime.h"

#include "platform/core/Random.h"

namespace Game::FX {

Engine::Vec3 InsideSphere(Engine::IRandom& random, float radius) {
  for (;;) {
    const Engine::Vec3 p{random.RangeFloat(-1, 1), random.RangeFloat(-1, 1), random.RangeFloat(-1, 1)};
    if (p.x * p.x + p.y * p.y + p.z * p.z <= 1) return p * radius;
  }
}

// From 350 to 10 the difference is -340, so 360 is added and 370 comes back, a turn of 20.
float ShortestZ(float fromDegrees, float toDegrees) {
  float to = toDegrees;
  while (to - fromDegrees > 180) to -= 360;
  while (to - fromDegrees < -180) to += 360;
  return to;
}

}  // namespace Game::FX
