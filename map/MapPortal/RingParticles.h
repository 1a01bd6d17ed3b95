#pragma once
#include <functional>
#include <vector>

#include "platform/tween/TweenHandle.h"

namespace Engine {
class GameObject;
}
namespace Particles {
class ParticleSystem;
}
namespace Tween {
class TweenSystem;
}

namespace Game::UI::MapPortal {

// The particle systems of a portal's ring: those with a ring-shaped emitter (circle or donut) widen
// from a small radius back to the one they were authored with.
class RingParticles {
 public:
  // Takes every particle system on `root` and below it; the authored radius is the last ring's.
  // Each ring starts at `startRadius`; every system is stopped.
  void Collect(Engine::GameObject& root, float startRadius);
  // Plays every system and tweens each ring's radius to the authored one over `seconds`; when a
  // ring's tween ends, `ended` is called with its system (a destroyed system's tween just stops).
  void Play(Tween::TweenSystem& tweens, float seconds, const std::function<void(Particles::ParticleSystem&)>& ended);
  void Kill();

  const std::vector<Particles::ParticleSystem*>& Systems() const { return _internalParticles; }
  float InitRadius() const { return _initRadius; }

 private:
  std::vector<Particles::ParticleSystem*> _internalParticles;
  std::vector<Tween::TweenHandle> _tweens;
  float _initRadius = 0;
};

}  // namespace Game::UI::MapPortal
