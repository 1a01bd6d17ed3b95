#pragma once
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Particles {
class ParticleSystem;
}

namespace Game::FX {

// A pooled effect drawn by the particle system of its object or of a child: it plays from the spawn
// and stops when the effect goes back to its pool.
class PooledParticles : public Engine::Component {
 public:
  // The first particle system of the effect's object or its children; none when it has none.
  Particles::ParticleSystem* GetParticleSystem();

 protected:
  void Play();
  // With `clear`, the live particles go at once too, so a reused effect starts clean.
  void Stop(bool clear);

 private:
  Engine::Handle<Engine::Component> _particleSystem;
  bool _looked = false;
};

}  // namespace Game::FX
