/*
 * Registers, under each component's name, a callback that reads authored fields and passes them to
 * the component's setters. An absent colour, orthographic size or culling mask keeps the
 * component's current value, while flags and sorting fields fall back to fixed defaults.
 */
#include "platform/render/RegisterComponents.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string_view>

#include "platform/core/ComponentRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"

namespace Render {

namespace {
// A layer mask as authored: the mask itself, or a list of layer numbers.
int LayerMask(const Engine::FieldReader& f, std::string_view key, int fallback) {
  if (!f.Has(key)) return fallback;
  const auto& raw = f.Raw(key);
  if (!raw.is_array()) return f.Int(key, fallback);
  // Unsigned, so that layer 31 can be shifted into the top bit. [0, 3] gives 1 | 8 = 9, a repeated
  // layer changes nothing, and an empty list gives 0, not the fallback.
  uint32_t mask = 0;
  for (const auto& layer : raw) {
    // The type test comes first because get<int>() throws on a string.
    if (!layer.is_number_integer() || layer.get<int>() < 0 || layer.get<int>() > 31)
      f.Fail(key, "layers are numbers 0 to 31");
    mask |= 1u << layer.get<int>();
  }
  // Layer 31 makes the result negative; Renderer::DrawWorld casts it back to unsigned before
  // testing bits.
  return static_cast<int>(mask);
}
}  // namespace

void RegisterComponents(Engine::ComponentRegistry& registry, SpriteLibrary& sprites) {
  registry.Register<SpriteRenderer>("SpriteRenderer", [&sprites](SpriteRenderer& r, const Engine::FieldReader& f) {
    r.SetEnabled(f.Bool("enabled", true));
    r.SetSprite(sprites.LoadSprite(f, "sprite"));
    // An atlas reference is only stored here; the renderer binds it to a sprite when drawing.
    if (auto atlasSprite = SpriteLibrary::AtlasSpriteOf(f, "sprite")) r.SetAtlasSprite(std::move(*atlasSprite));
    r.SetColor(f.ColorValue("color", r.GetColor()));
    r.SetFlipX(f.Bool("flipX", false));
    r.SetFlipY(f.Bool("flipY", false));
    // A name absent from the renderer's list sorts as layer 0.
    r.SetSortingLayer(f.String("sortingLayer", SpriteRenderer::DefaultSortingLayer));
    r.SetSortingOrder(f.Int("sortingOrder", 0));
    // "material": the shader's name; every renderer naming it shares its material.
    if (f.Has("material")) r.Materials().SetShared(sprites.SharedMaterial(f.String("material", Shader::DefaultName)));
  });
  registry.Register<Camera>("Camera", [](Camera& c, const Engine::FieldReader& f) {
    c.SetEnabled(f.Bool("enabled", true));
    c.SetOrthographicSize(f.Float("orthographicSize", c.OrthographicSize()));
    c.SetBackgroundColor(f.ColorValue("backgroundColor", c.BackgroundColor()));
    c.SetCullingMask(LayerMask(f, "cullingMask", c.CullingMask()));
  });
}

}  // namespace Render
