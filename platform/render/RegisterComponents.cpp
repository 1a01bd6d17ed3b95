#include "platform/render/RegisterComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"

namespace Render {

void RegisterComponents(Engine::ComponentRegistry& registry, SpriteLibrary& sprites) {
  registry.Register<SpriteRenderer>("SpriteRenderer", [&sprites](SpriteRenderer& r, const Engine::FieldReader& f) {
    r.SetEnabled(f.Bool("enabled", true));
    r.SetSprite(sprites.LoadSprite(f, "sprite"));
    r.SetColor(f.ColorValue("color", r.GetColor()));
    r.SetFlipX(f.Bool("flipX", false));
    r.SetFlipY(f.Bool("flipY", false));
    r.SetSortingLayer(f.String("sortingLayer", SpriteRenderer::DefaultSortingLayer));
    r.SetSortingOrder(f.Int("sortingOrder", 0));
  });
  registry.Register<Camera>("Camera", [](Camera& c, const Engine::FieldReader& f) {
    c.SetEnabled(f.Bool("enabled", true));
    c.SetOrthographicSize(f.Float("orthographicSize", c.OrthographicSize()));
    c.SetBackgroundColor(f.ColorValue("backgroundColor", c.BackgroundColor()));
  });
}

}  // namespace Render
