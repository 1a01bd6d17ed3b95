/*
 * Gathers the particle systems under an object, shrinks the ring-shaped ones and later tweens them
 * back to their authored radius. Collect must come before Play, which works from the list and
 * radius it stored.
 */
#include "map/MapPortal/RingParticles.h"

#include "platform/core/GameObject.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/tween/TweenShortcuts.h"

namespace Game::UI::MapPortal {

void RingParticles::Collect(Engine::GameObject& root, float startRadius) {
  _internalParticles = root.GetAllInChildren<Particles::ParticleSystem>(true);
  for (Particles::ParticleSystem* system : _internalParticles) {
    if (system->HasRadius()) {
      // Read before the shrink on the next line. Collecting again while the ring is still small
      // would take that small radius for the authored one.
      _initRadius = system->Radius();
      system->SetRadius(startRadius);
    }
    system->Stop(false);
  }
}

void RingParticles::Play(Tween::TweenSystem& tweens, float seconds,
                         const std::function<void(Particles::ParticleSystem&)>& ended) {
  // Tweens of an earlier play are killed first, so that two never drive the same radius.
  Kill();
  for (Particles::ParticleSystem* system : _internalParticles) {
    system->Play(false);
    // A system without a radius is played but gets no tween, so `ended` is not called for it.
    if (!system->HasRadius()) continue;
    Tween::TweenHandle tween = Tween::ToFloat(tweens, *system, &Particles::ParticleSystem::Radius,
                                              &Particles::ParticleSystem::SetRadius, _initRadius, seconds);
    // `ended` is captured by copy, because the caller's function may be a temporary that is gone
    // before the tween completes.
    tween.OnComplete([system, ended] { ended(*system); });
    _tweens.push_back(tween);
  }
}

void RingParticles::Kill() {
  // Finished tweens stay in the list until the next Kill, hence the check.
  for (const auto& tween : _tweens)
    if (tween.IsActive()) tween.Kill();
  _tweens.clear();
}

}  // namespace Game::UI::MapPortal
