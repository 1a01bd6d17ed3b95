#pragma once
#include "platform/render/RendererComponent.h"

namespace Particles {

// The renderer of the particle system on the same object: its enabled flag switches the drawing of
// the particles, and its box covers the live ones. A particle system adds one when it starts and
// its object has none.
class ParticleSystemRenderer final : public Render::RendererComponent {
 public:
  Render::RendererType Type() const override { return Render::RendererType::ParticleSystem; }
  // The box of the live particles of the object's particle system, each as wide as its size.
  Engine::Rect WorldBounds() const override;
};

}  // namespace Particles
