/*
 * Multiplies one scale factor per level from the object up to its root, giving box and polygon
 * queries a cheap limit for early rejects.
 */
#include "platform/physics2d/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"

namespace Physics2D {

float Collider2D::StretchBound() const {
  float bound = 1;
  for (const Engine::GameObject* o = &GetGameObject(); o; o = o->Parent()) {
    Engine::Vec3 s = o->LocalScale();
    bound *= std::max(std::fabs(s.x), std::fabs(s.y));
  }
  return bound;
}

}  // namespace Physics2D
