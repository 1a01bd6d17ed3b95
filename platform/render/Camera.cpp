/*
 * Converts between world units and screen pixels with one scale taken from the screen's height,
 * and decides which layers and which camera count. Both conversions measure from the object's
 * position, which lands on the middle of the screen.
 */
#include "platform/render/Camera.h"

#include <cstdint>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Texture.h"

namespace Render {

bool Camera::Sees(int layer) const {
  // Shifting by a layer outside 0 to 31 would be undefined, so only the full mask sees such
  // layers.
  if (layer < 0 || layer > 31) return _cullingMask == Everything;
  return (static_cast<uint32_t>(_cullingMask) >> layer & 1u) != 0;
}

float Camera::PixelsPerUnit(Engine::ScreenSize screen) const {
  // The negated test also turns away a NaN size. Height 1080 with size 5 gives 108.
  if (screen.Height <= 0 || !(_orthographicSize > 0)) return 0;
  return static_cast<float>(screen.Height) / (2 * _orthographicSize);
}

Engine::Vec2 Camera::WorldToScreen(Engine::Vec3 world, Engine::ScreenSize screen) const {
  float k = PixelsPerUnit(screen);
  Engine::Vec3 eye = GetGameObject().Position();
  return {(world.x - eye.x) * k + screen.Width * 0.5f, (world.y - eye.y) * k + screen.Height * 0.5f};
}

Engine::Vec3 Camera::ScreenToWorld(Engine::Vec2 screenPoint, Engine::ScreenSize screen) const {
  float k = PixelsPerUnit(screen);
  Engine::Vec3 eye = GetGameObject().Position();
  if (k == 0) return {eye.x, eye.y, 0};
  return {(screenPoint.x - screen.Width * 0.5f) / k + eye.x, (screenPoint.y - screen.Height * 0.5f) / k + eye.y, 0};
}

Camera* Camera::Main(Engine::World& world) {
  Camera* main = nullptr;
  world.ForEachOfType<Camera>([&main](Camera& camera) {
    if (camera.Enabled() && !camera.TargetTexture()) main = &camera;
    // True only until a camera matches, so a later one does not replace it.
    return main == nullptr;
  });
  return main;
}

}  // namespace Render
