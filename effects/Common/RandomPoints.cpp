/*
 * Draws points in a cube or square and redraws those outside the unit sphere or circle, which
 * keeps the spread even; a sphere point takes about 1.9 draws.
 */
#include "effects/Common/RandomPoints.h"

#include "platform/core/Random.h"

namespace Game::FX {

Engine::Vec3 InsideUnitSphere(Engine::IRandom& random) {
  for (;;) {
    const Engine::Vec3 p{random.RangeFloat(-1, 1), random.RangeFloat(-1, 1), random.RangeFloat(-1, 1)};
    if (p.x * p.x + p.y * p.y + p.z * p.z <= 1) return p;
  }
}

Engine::Vec3 InsideUnitCircle(Engine::IRandom& random) {
  for (;;) {
    const Engine::Vec3 p{random.RangeFloat(-1, 1), random.RangeFloat(-1, 1), 0};
    if (p.x * p.x + p.y * p.y <= 1) return p;
  }
}

}  // namespace Game::FX
