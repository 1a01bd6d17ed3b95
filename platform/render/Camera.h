#pragma once
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Math.h"

namespace Render {

// An orthographic camera at its object's position, looking along +z. The renderer draws the world
// through the main camera: the first active, enabled one in engine order.
class Camera : public Engine::Component {
 public:
  // Half the visible height in world units.
  float OrthographicSize() const { return _orthographicSize; }
  void SetOrthographicSize(float size) { _orthographicSize = size; }
  Engine::Color BackgroundColor() const { return _backgroundColor; }
  void SetBackgroundColor(Engine::Color color) { _backgroundColor = color; }

  // Screen pixels per world unit. Zero for an empty screen or a zero size, so a minimised window
  // never divides by zero.
  float PixelsPerUnit(Engine::ScreenSize screen) const;
  // World position to screen pixels (origin bottom-left, y up) and back; z of the result is 0.
  Engine::Vec2 WorldToScreen(Engine::Vec3 world, Engine::ScreenSize screen) const;
  Engine::Vec3 ScreenToWorld(Engine::Vec2 screenPoint, Engine::ScreenSize screen) const;

  // The camera the world is drawn through; none when no camera is active.
  static Camera* Main(Engine::World& world);

 private:
  float _orthographicSize = 5;
  Engine::Color _backgroundColor{0, 0, 0, 1};
};

}  // namespace Render
