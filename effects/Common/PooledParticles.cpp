/*
 * Looks up the effect's particle system on first use and starts or stops it; without one, both
 * calls do nothing.
 */
#include "effects/Common/PooledParticles.h"

#include "platform/core/GameObject.h"
#include "platform/particles/ParticleSystem.h"

namespace Game::FX {

Particles::ParticleSystem* PooledParticles::GetParticleSystem() {
  // The flag records the search, not its result, so an effect without a particle system is not
  // searched again.
  if (!_looked) {
    _looked = true;
    _particleSystem = GetGameObject().GetInChildren<Particles::ParticleSystem>(true);
  }
  return static_cast<Particles::ParticleSystem*>(_particleSystem.Get());
}

void PooledParticles::Play() {
  if (Particles::ParticleSystem* system = GetParticleSystem()) system->Play(true);
}

void PooledParticles::Stop(bool clear) {
  Particles::ParticleSystem* system = GetParticleSystem();
  if (!system) return;
  system->Stop(true);
  if (clear) system->Clear(true);
}

}  // namespace Game::FX
