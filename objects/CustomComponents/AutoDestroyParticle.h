#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/particles/ParticleSystem.h"

namespace Game::Entities::CustomComponents {

// Removes its object once every particle system on it and below it (the active ones when it was
// made) has stopped and its particles are spent; an object without any goes at its first frame.
class AutoDestroyParticle : public Engine::Component {
 public:
  void OnCreated() override;
  void Update() override;

  bool IsDestroyed() const { return _isDestroyed; }

 private:
  std::vector<Engine::Handle<Particles::ParticleSystem>> _particleSystems;
  bool _isCollected = false;
  bool _isDestroyed = false;
};

}  // namespace Game::Entities::CustomComponents
