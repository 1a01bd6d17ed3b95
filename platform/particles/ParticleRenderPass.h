#pragma once
#include "platform/render/IRenderPass.h"

namespace Render {
class Renderer;
}

namespace Particles {

// Draws the live particles of every active particle system as tinted sprites (plain squares for a
// system without one) through the main camera, after the world's sprites and before the UI. A
// particle's size is its width and height in world units; the camera's culling mask applies to the
// system's object, and a system whose ParticleSystemRenderer is switched off is not drawn. Adds
// itself to the renderer, which must outlive it, and removes itself when it goes.
class ParticleRenderPass final : public Render::IRenderPass {
 public:
  static constexpr int PassOrder = -100;

  explicit ParticleRenderPass(Render::Renderer& renderer);
  ~ParticleRenderPass() override;
  ParticleRenderPass(const ParticleRenderPass&) = delete;
  ParticleRenderPass& operator=(const ParticleRenderPass&) = delete;

  void Draw(Render::Renderer& renderer, Engine::ScreenSize screen) override;

 private:
  Render::Renderer& _renderer;
};

}  // namespace Particles
