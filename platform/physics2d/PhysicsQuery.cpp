/*
 * Collects the world's colliders that a shape test accepts and puts them in a fixed order. Both
 * public queries wrap their test in a lambda and share one template, which does the walk, the
 * enabled check and the sort.
 */
#include "platform/physics2d/PhysicsQuery.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/physics2d/Collider2D.h"

namespace Physics2D {

template <typename Overlaps>
std::vector<Collider2D*> PhysicsQuery::Query(Overlaps overlaps) {
  std::vector<Collider2D*> hits;
  // The world's list of colliders: the sort below orders every pair, so creation order serves.
  _world.ForEachOfTypeUnordered<Collider2D>([&](Collider2D& collider) {
    // The flag is looked at first, so a disabled collider costs no shape test.
    if (collider.Enabled() && overlaps(collider)) hits.push_back(&collider);
    return true;
  });
  std::stable_sort(hits.begin(), hits.end(), [](const Collider2D* a, const Collider2D* b) {
    float za = a->GetGameObject().Position().z;
    float zb = b->GetGameObject().Position().z;
    // Depths are compared exactly: z 1 comes before z 2 whatever the serials, and only equal
    // depths fall through to them.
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
