/*
 * Registers the three collider types with loaders that copy scene fields into a component. Each
 * loader first applies the shared enabled flag and offset, then its own shape data.
 */
#include "platform/physics2d/RegisterComponents.h"

#include <nlohmann/json.hpp>

#include "platform/core/ComponentRegistry.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/PolygonCollider2D.h"

namespace Physics2D {

namespace {
void LoadCommon(Collider2D& c, const Engine::FieldReader& f) {
  c.SetEnabled(f.Bool("enabled", true));
  // The present value is the fallback, so a missing field leaves the offset as it was.
  c.SetOffset(f.Vector2("offset", c.Offset()));
}

std::vector<Engine::Vec2> ReadPoints(const Engine::FieldReader& f) {
  std::vector<Engine::Vec2> points;
  // Missing points give an empty list, which SetPoints still stores; no query hits such a polygon.
  if (!f.Has("points")) return points;
  const auto& raw = f.Raw("points");
  if (!raw.is_array()) f.Fail("points", "must be an array of [x, y] pairs");
  for (const auto& p : raw) {
    // The array and length checks come first because the indexing after them relies on two
    // elements.
    if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
      f.Fail("points", "must be an array of [x, y] pairs");
    points.push_back({p[0].get<float>(), p[1].get<float>()});
  }
  return points;
}
}  // namespace

void RegisterComponents(Engine::ComponentRegistry& registry) {
  registry.Register<BoxCollider2D>("BoxCollider2D", [](BoxCollider2D& c, const Engine::FieldReader& f) {
    LoadCommon(c, f);
    c.SetSize(f.Vector2("size", c.Size()));
  });
  registry.Register<CircleCollider2D>("CircleCollider2D", [](CircleCollider2D& c, const Engine::FieldReader& f) {
    LoadCommon(c, f);
    c.SetRadius(f.Float("radius", c.Radius()));
  });
  registry.Register<PolygonCollider2D>("PolygonCollider2D", [](PolygonCollider2D& c, const Engine::FieldReader& f) {
    LoadCommon(c, f);
    c.SetPoints(ReadPoints(f));
  });
}

}  // namespace Physics2D
