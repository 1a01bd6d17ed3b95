#pragma once
#include "platform/core/Math.h"

namespace Engine {
class IRandom;
}

namespace Game::FX {

// A point drawn evenly inside the sphere of radius 1 about the origin.
Engine::Vec3 InsideUnitSphere(Engine::IRandom& random);
// A point drawn evenly inside the circle of radius 1 about the origin, in the x–y plane.
Engine::Vec3 InsideUnitCircle(Engine::IRandom& random);

}  // namespace Game::FX
