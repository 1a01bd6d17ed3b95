/*
 * Collects the particle systems under its object once, then checks them each frame and destroys
 * the object when none is still running.
 */
#include "objects/CustomComponents/AutoDestroyParticle.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace Game::Entities::CustomComponents {

void AutoDestroyParticle::OnCreated() {
  _isCollected = true;
  for (auto* system : GetGameObject().GetAllInChildren<Particles::ParticleSystem>()) _particleSystems.emplace_back(system);
}

void AutoDestroyParticle::Update() {
  if (_isDestroyed) return;
  if (!_isCollected) OnCreated();
  // One running system is enough to wait; a handle whose system is gone does not hold the object
  // back.
  for (const auto& handle : _particleSystems)
    if (auto* system = handle.Get(); system && !system->IsStopped()) return;
  _isDestroyed = true;
  GetGameObject().GetWorld().Destroy(GetGameObject());
}

}  // namespace Game::Entities::CustomComponents
