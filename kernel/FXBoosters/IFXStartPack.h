#pragma once
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

namespace Game::FX {

// The start-pack icon swelling at a point and shrinking away. The caller runs the routine on a
// routine host; it calls nobody back.
class IFXStartPack {
 public:
  virtual ~IFXStartPack() = default;
  virtual Engine::Routine Show(Engine::Vec3 startPosition) = 0;
};

}  // namespace Game::FX
