/*
 * Works out the axis-aligned world rectangle that a sprite covers: its size is laid out about the
 * pivot, scaled and turned with the object, and the extremes of the turned corners become the
 * bounds.
 */
#include "platform/render/SpriteRenderer.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace Render {

Engine::Rect SpriteRenderer::WorldBounds() const {
  const Engine::GameObject& object = GetGameObject();
  Engine::Vec3 at = object.Position();
  // With no sprite the result is a zero-sized rectangle at the object's position.
  if (!_sprite) return {at.x, at.y, 0, 0};
  Engine::Vec3 scale = object.LossyScale();
  Engine::Vec2 size = _sprite->Size();
  Engine::Vec2 pivot = _sprite->Pivot();
  // The corners about the pivot; a negative scale mirrors them, as it mirrors the drawing.
  const float left = -pivot.x * size.x * scale.x, right = (1 - pivot.x) * size.x * scale.x;
  const float bottom = -pivot.y * size.y * scale.y, top = (1 - pivot.y) * size.y * scale.y;
  Engine::Quat turn = object.Rotation();
  float xMin = 0, xMax = 0, yMin = 0, yMax = 0;
  // The first corner seeds the extremes; starting them from 0 would wrongly take in the pivot when
  // it lies outside the sprite.
  bool first = true;
  for (Engine::Vec3 corner : {Engine::Vec3{left, bottom, 0}, {right, bottom, 0}, {left, top, 0}, {right, top, 0}}) {
    Engine::Vec3 c = turn.Rotate(corner);
    xMin = first ? c.x : std::min(xMin, c.x);
    xMax = first ? c.x : std::max(xMax, c.x);
    yMin = first ? c.y : std::min(yMin, c.y);
    yMax = first ? c.y : std::max(yMax, c.y);
    first = false;
  }
  return {at.x + xMin, at.y + yMin, xMax - xMin, yMax - yMin};
}

}  // namespace Render
