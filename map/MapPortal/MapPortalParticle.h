#pragma once
#include "map/MapPortal/RingParticles.h"
#include "platform/context/IInjectable.h"
#include "platform/core/Component.h"

namespace Tween {
class TweenSystem;
}

namespace Game::UI::MapPortal {

// The ring of particles that widens once while a portal opens. Hidden until started, and hidden
// again when its ring has widened.
class MapPortalParticle final : public Engine::Component, public Context::IInjectable {
 public:
  // The ring's radius at rest, before it widens.
  static constexpr float StartRadius = 0.01f;
  static constexpr float WidenSeconds = 1.0f;

  explicit MapPortalParticle(Tween::TweenSystem& tweens) : _tweens(tweens) {}

  void Construct(DI::Resolver& resolver) override;
  void Construct();
  void EffectStart();

  const RingParticles& Ring() const { return _ring; }

 private:
  Tween::TweenSystem& _tweens;
  RingParticles _ring;
};

}  // namespace Game::UI::MapPortal
