/*
 * Turns each visible live particle into one screen quad. Draw takes the main camera and its
 * pixels-per-unit scale, walks the world's particle systems, skips those that are off, empty or
 * unseen by the camera, and centres a square on each particle's screen position.
 */
#include "platform/particles/ParticleRenderPass.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/particles/ParticleSystemRenderer.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

namespace Particles {

ParticleRenderPass::ParticleRenderPass(Render::Renderer& renderer) : _renderer(renderer) {
  _renderer.AddPass(*this, PassOrder);
}

ParticleRenderPass::~ParticleRenderPass() { _renderer.RemovePass(*this); }

void ParticleRenderPass::Draw(Render::Renderer& renderer, Engine::ScreenSize screen) {
  Engine::World& world = renderer.GetEngine().GetWorld();
  const Render::Camera* camera = Render::Camera::Main(world);
  if (!camera) return;
  const float k = camera->PixelsPerUnit(screen);
  if (k == 0) return;
  world.ForEachOfType<ParticleSystem>([&](ParticleSystem& system) {
    if (!system.Enabled() || system.ParticleCount() == 0) return true;
    if (const auto* own = system.GetGameObject().Get<ParticleSystemRenderer>(); own && !own->Enabled()) return true;
    if (!camera->Sees(system.GetGameObject().Layer())) return true;
    // The bound sprite is stored in the system, so later draws skip this step. If binding gives
    // nothing, the particles are drawn as plain squares and the next draw tries again.
    if (!system.GetSprite() && system.AtlasSprite()) {
      if (auto bound = renderer.BindAtlasSprite(*system.AtlasSprite())) system.SetSprite(std::move(bound));
    }
    const Render::Sprite* sprite = system.GetSprite().get();
    for (const Particle& p : system.Particles()) {
      if (p.Size <= 0 || p.Color.a <= 0) continue;
      const Engine::Vec2 at = camera->WorldToScreen(p.Position, screen);
      const float side = p.Size * k;
      Render::QuadDraw quad;
      // Dest starts at a corner, not the centre: size 2 at 50 pixels per unit gives side 100, and
      // a particle at (300, 200) gets {250, 150, 100, 100}.
      quad.Dest = {at.x - side / 2, at.y - side / 2, side, side};
      quad.Tint = p.Color;
      if (sprite) {
        const Engine::Rect rect = sprite->TextureRect();
        renderer.DrawSprite(*sprite, {0, 0, rect.width, rect.height}, quad);
      } else {
        // Tinting a white texture gives a square in the particle's own colour.
        quad.Texture = renderer.WhiteTexture();
        quad.Source = {0, 0, 1, 1};
        renderer.Backend().DrawQuad(quad);
      }
    }
    return true;
  });
}

}  // namespace Particles
