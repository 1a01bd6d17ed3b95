/*
 * Works out the world rectangle that covers a particle system's live squares, read afresh from the
 * system on the same object at each call.
 */
#include "platform/particles/ParticleSystemRenderer.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/particles/ParticleSystem.h"

namespace Particles {

Engine::Rect ParticleSystemRenderer::WorldBounds() const {
  const Engine::GameObject& object = GetGameObject();
  Engine::Vec3 at = object.Position();
  const ParticleSystem* system = object.Get<ParticleSystem>();
  // With no system or no live particles the box has zero size at the object's position.
  if (!system || system->ParticleCount() == 0) return {at.x, at.y, 0, 0};
  float xMin = 0, xMax = 0, yMin = 0, yMax = 0;
  bool first = true;
  for (const Particle& p : system->Particles()) {
    const float half = p.Size / 2;
    // The first particle seeds the limits; starting from the zeros would pull the world origin
    // into the box.
    xMin = first ? p.Position.x - half : std::min(xMin, p.Position.x - half);
    xMax = first ? p.Position.x + half : std::max(xMax, p.Position.x + half);
    yMin = first ? p.Position.y - half : std::min(yMin, p.Position.y - half);
    yMax = first ? p.Position.y + half : std::max(yMax, p.Position.y + half);
    first = false;
  }
  return {xMin, yMin, xMax - xMin, yMax - yMin};
}

}  // namespace Particles
