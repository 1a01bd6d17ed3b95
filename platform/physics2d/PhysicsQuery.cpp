#include "platform/physics2d/PhysicsQuery.h"

#include <algorithm>
#include <typeinfo>

#include "platform/core/World.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/PolygonCollider2D.h"

namespace Physics2D {

namespace {

// Pre-order over the active part of one subtree. Queries do not change the hierarchy, so the child
// lists are walked as they are, without the copies a general walk makes.
// The three kinds are final, so their exact types say it all; much cheaper than a cast that has to
// walk every other component's class hierarchy.
Collider2D* AsCollider(Engine::Component& component) {
  const std::type_info& type = typeid(component);
  if (type == typeid(BoxCollider2D) || type == typeid(CircleCollider2D) || type == typeid(PolygonCollider2D))
    return static_cast<Collider2D*>(&component);
  return nullptr;
}

template <typename Fn>
void VisitActive(const Engine::GameObject& object, Fn& fn) {
  if (!object.ActiveSelf()) return;
  fn(object);
  for (const Engine::GameObject* child : object.Children()) VisitActive(*child, fn);
}

}  // namespace

template <typename Overlaps>
std::vector<Collider2D*> PhysicsQuery::Query(Overlaps overlaps) {
  std::vector<Collider2D*> hits;
  auto test = [&](const Engine::GameObject& object) {
    for (const auto& component : object.Components()) {
      Collider2D* collider = AsCollider(*component);
      if (!collider || !collider->Enabled()) continue;
      if (overlaps(*collider)) hits.push_back(collider);
    }
  };
  // Every loaded scene, then the objects kept across scenes: a scan is enough for the few hundred
  // colliders of a level.
  for (const Engine::SceneInfo* scene : _world.LoadedScenes())
    for (const Engine::GameObject* root : scene->Roots) VisitActive(*root, test);
  if (const Engine::SceneInfo* kept = _world.GetScene(Engine::World::PersistentScene))
    for (const Engine::GameObject* root : kept->Roots) VisitActive(*root, test);
  std::stable_sort(hits.begin(), hits.end(), [](const Collider2D* a, const Collider2D* b) {
    float za = a->GetGameObject().Position().z;
    float zb = b->GetGameObject().Position().z;
    if (za != zb) return za < zb;
    return a->CreationSerial() < b->CreationSerial();
  });
  return hits;
}

std::vector<Collider2D*> PhysicsQuery::QueryPoint(Engine::Vec2 point) {
  return Query([point](const Collider2D& c) { return c.OverlapPoint(point); });
}

std::vector<Collider2D*> PhysicsQuery::QueryCircle(Engine::Vec2 center, float radius) {
  if (radius < 0) return {};
  return Query([center, radius](const Collider2D& c) { return c.OverlapCircle(center, radius); });
}

}  // namespace Physics2D
