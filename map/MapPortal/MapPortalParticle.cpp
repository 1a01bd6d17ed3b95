/*
 * Shows a portal's ring for one widening and then hides it, by switching the whole object on and
 * off around RingParticles.
 */
#include "map/MapPortal/MapPortalParticle.h"

#include "platform/core/GameObject.h"
#include "platform/particles/ParticleSystem.h"

namespace Game::UI::MapPortal {

void MapPortalParticle::Construct(DI::Resolver&) { Construct(); }

void MapPortalParticle::Construct() {
  _ring.Collect(GetGameObject(), StartRadius);
  GetGameObject().SetActive(false);
}

void MapPortalParticle::EffectStart() {
  // Construct left the object inactive, so it is switched on before its systems are played.
  GetGameObject().SetActive(true);
  // The end callback runs later, when this component may be gone, so it holds a handle and checks
  // it.
  Engine::Handle<MapPortalParticle> self(this);
  _ring.Play(_tweens, WidenSeconds, [self](Particles::ParticleSystem& system) {
    system.Stop(true);
    if (auto* ring = self.Get()) ring->GetGameObject().SetActive(false);
  });
}

}  // namespace Game::UI::MapPortal
