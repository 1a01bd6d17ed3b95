/*
 * Runs the highlight sweeps by writing shader parameters frame by frame. A public call first
 * gathers the materials under the behaviour, then starts a routine that counts down from 1 by
 * frame time and derives each value from the progress t. The sprite sweep refreshes the sprite
 * bounds as it goes, while the image sweep writes none and relies on UIShaderHighlightInitialize
 * having set them.
 */
#include "frame/Helpers/Extensions.h"

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"

namespace Game::Helpers {

namespace {

// What one sweep touches: a material and the renderer whose sprite gives its bounds.
template <typename R>
struct Swept {
  std::shared_ptr<Render::Material> Material;
  // A handle, since the renderer may be destroyed while the sweep is still running; the material
  // is kept alive by its shared pointer.
  Engine::Handle<R> Renderer;
};

template <typename R>
std::vector<Swept<R>> OwnMaterialsUnder(Engine::Component& behaviour) {
  std::vector<Swept<R>> swept;
  for (R* renderer : behaviour.GetGameObject().GetAllInChildren<R>())
    if (const auto& material = renderer->Materials().Own()) swept.push_back({material, Engine::Handle<R>(renderer)});
  return swept;
}

// The sprite's rectangle as fractions of its texture: (xMin, yMin, width, height).
Render::ShaderVector BoundsOf(const Render::Sprite& sprite) {
  const auto& texture = *sprite.GetTexture();
  const float w = static_cast<float>(texture.Width());
  const float h = static_cast<float>(texture.Height());
  const Engine::Rect r = sprite.TextureRect();
  // A 64 by 32 rectangle at (128, 0) in a 256 by 128 texture gives (0.5, 0, 0.25, 0.25).
  return {r.x / w, r.y / h, r.width / w, r.height / h};
}

// A triangle over the sweep: 0 at t = 0, 0.5 at 0.25, 1 at 0.5 and back to 0 at 1.
float Visibility(float t) { return 1 - 2 * std::fabs(t - 0.5f); }

// The list is taken by value so that the routine owns it after the starting call has returned.
Engine::Routine SweepSprites(std::vector<Swept<Render::SpriteRenderer>> swept, const Engine::ITime* time,
                             float multiplier) {
  co_await Engine::NextFrame{};
  float remaining = 1;
  while (remaining > 0) {
    const float t = 1 - remaining;
    for (auto& [material, renderer] : swept) {
      auto* alive = renderer.Get();
      if (!alive || !alive->GetSprite() || !material->HasProperty(Extensions::HighlightTexture)) continue;
      // Read again each frame, so a sprite swapped during the sweep gets its own bounds.
      material->SetVector(Extensions::SpriteBounds, BoundsOf(*alive->GetSprite()));
      material->SetFloat(Extensions::HighlightVisibility, Visibility(t) * multiplier);
      material->SetFloat(Extensions::HighlightU, -0.2f * t * multiplier);
      material->SetFloat(Extensions::HighlightV, (t - 0.5f) * multiplier);
    }
    // The loop ends before t = 1 is written: with frames of 0.25 s the last t is 0.75, which
    // leaves the visibility at half the multiplier.
    remaining -= time->DeltaTime();
    co_await Engine::NextFrame{};
  }
}

Engine::Routine SweepImages(std::vector<Swept<::UI::Image>> swept, const Engine::ITime* time) {
  co_await Engine::NextFrame{};
  float remaining = 1;
  for (;;) {
    for (auto& item : swept)
      if (item.Material->HasProperty(Extensions::HighlightTexture))
        item.Material->SetFloat(Extensions::HighlightVisibility, 0);
    // Checked after the hiding pass above, so the last round leaves the highlights at 0 before the
    // routine ends.
    if (remaining <= 0) break;
    const float t = 1 - remaining;
    for (auto& item : swept) {
      if (!item.Material->HasProperty(Extensions::HighlightTexture)) continue;
      item.Material->SetFloat(Extensions::HighlightVisibility, Visibility(t));
      item.Material->SetFloat(Extensions::HighlightU, -0.4f * t);
      item.Material->SetFloat(Extensions::HighlightV, 1.2f * t - 0.5f);
    }
    // The interface sweep runs slower than the sprites': 0.6 of the frame time a frame.
    remaining -= 0.6f * time->DeltaTime();
    co_await Engine::NextFrame{};
  }
}

}  // namespace

Engine::RoutineHandle Extensions::AnimateShaderHighlight(Engine::Component& behaviour, float multiplier) {
  auto& world = behaviour.GetWorld();
  // The materials are collected here, before the first frame passes, so renderers added later are
  // not swept.
  return world.Routines().Start(
      SweepSprites(OwnMaterialsUnder<Render::SpriteRenderer>(behaviour), &world.Time(), multiplier), &behaviour);
}

void Extensions::UIShaderHighlightInitialize(Engine::Component& behaviour) {
  for (auto& [material, image] : OwnMaterialsUnder<::UI::Image>(behaviour)) {
    if (const auto& sprite = image->GetSprite()) material->SetVector(SpriteBounds, BoundsOf(*sprite));
    material->SetFloat(HighlightVisibility, 0);
    material->SetFloat(HighlightU, 0);
  }
}

Engine::RoutineHandle Extensions::AnimateUIShaderHighlight(Engine::Component& behaviour) {
  auto& world = behaviour.GetWorld();
  return world.Routines().Start(SweepImages(OwnMaterialsUnder<::UI::Image>(behaviour), &world.Time()), &behaviour);
}

}  // namespace Game::Helpers
