/*
 * Walks the world's sprite renderers, drops those that cannot be seen, computes a screen quad for
 * the rest and sorts the quads into painting order. It keeps no state between calls, so a change
 * to the world is picked up by calling it again.
 */
#pragma once
// What a camera must draw of the world in a frame, worked out afresh from the renderers, in the order
// the renderer must draw it: the tests hold the renderer's kept and sorted draws against it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shader.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"

namespace RenderTest {

inline std::vector<Render::QuadDraw> ExpectedDraws(Engine::World& world, const Render::Renderer& renderer,
                                                   const Render::Camera& camera, Engine::ScreenSize screen) {
  using namespace Render;
  using Engine::GameObject;
  using Engine::Vec3;
  // Holds the sorting keys beside the quad. They are needed for the order only and are stripped
  // off before returning.
  struct Drawn {
    int Layer, Order;
    float Z;
    uint64_t Serial;
    QuadDraw Quad;
  };
  std::vector<Drawn> out;
  const float k = camera.PixelsPerUnit(screen);
  for (SpriteRenderer* r : world.FindAll<SpriteRenderer>(true)) {
    const GameObject& o = r->GetGameObject();
    Engine::Color tint = r->GetColor();
    // The colour parameter multiplies the tint only if the renderer reads it. This has to come
    // before the alpha test below, because a parameter alpha of 0 hides the sprite too.
    if (r->ReadsParameter(ShaderParameters::ColorId)) {
      ShaderVector c = r->ParameterValue(ShaderParameters::ColorId);
      tint = {tint.r * c.x, tint.g * c.y, tint.b * c.z, tint.a * c.w};
    }
    if (!o.ActiveInHierarchy() || !r->Enabled() || tint.a <= 0 || !r->GetSprite() || !camera.Sees(o.Layer()) || k == 0)
      continue;
    Vec3 scale = o.LossyScale();
    // A zero scale on either axis leaves a quad without area. Negative scales pass and become
    // flips further down.
    if (scale.x == 0 || scale.y == 0) continue;
    const Sprite& s = *r->GetSprite();
    Engine::Vec2 at = camera.WorldToScreen(o.Position(), screen);
    // Scale counts by size only: a sprite 0.5 wide at scale -2 and 100 pixels a unit is 100 pixels
    // wide.
    float w = s.Size().x * std::fabs(scale.x) * k, h = s.Size().y * std::fabs(scale.y) * k;
    // Mirroring moves the pivot to the other side. With pivot 0.25, a negative scale gives 0.75,
    // so a quad 100 wide at x 640 starts at 565.
    float px = scale.x < 0 ? 1 - s.Pivot().x : s.Pivot().x, py = scale.y < 0 ? 1 - s.Pivot().y : s.Pivot().y;
    QuadDraw q;
    q.Dest = {at.x - px * w, at.y - py * h, w, h};
    q.Tint = tint;
    // A flip and a negative scale cancel each other, so the quad is mirrored only if exactly one
    // of them holds.
    q.FlipX = r->FlipX() != (scale.x < 0);
    q.FlipY = r->FlipY() != (scale.y < 0);
    q.RotationDegrees = o.Rotation().ZDegrees();
    q.Pivot = at;
    Engine::Rect rect = s.TextureRect();
    // Sprite rectangles count from the bottom of the texture and source rows from the top. In a
    // texture 64 high, y 0 with height 16 starts at row 48.
    q.Source = {rect.x, s.GetTexture()->Height() - (rect.y + rect.height), rect.width, rect.height};
    const auto& names = renderer.SortingLayers();
    auto layer = std::find(names.begin(), names.end(), r->SortingLayer());
    // A layer name that is not in the list falls back to index 0 and sorts with the first layer.
    out.push_back({layer == names.end() ? 0 : static_cast<int>(layer - names.begin()), r->SortingOrder(),
                   o.Position().z, r->CreationSerial(), q});
  }
  // Later quads paint over earlier ones, so the larger z goes first. The creation serial settles
  // what is still equal and keeps the order the same from frame to frame.
  std::stable_sort(out.begin(), out.end(), [](const Drawn& a, const Drawn& b) {
    if (a.Layer != b.Layer) return a.Layer < b.Layer;
    if (a.Order != b.Order) return a.Order < b.Order;
    if (a.Z != b.Z) return a.Z > b.Z;
    return a.Serial < b.Serial;
  });
  std::vector<QuadDraw> quads;
  for (const auto& d : out) quads.push_back(d.Quad);
  return quads;
}

}  // namespace RenderTest
