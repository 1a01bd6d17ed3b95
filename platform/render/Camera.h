#pragma once
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Math.h"

namespace Render {

class Texture;

// An orthographic camera at its object's position, looking along +z. The renderer draws the world
// through the main camera: the first active, enabled one in engine order that has no target texture.
// A camera with a target texture (a render target) draws into it instead, before the screen is drawn.
// Either way a camera draws only the objects whose layer is in its culling mask.
class Camera : public Engine::Component {
 public:
  // The culling mask that sees every layer.
  static constexpr int Everything = -1;

  // Half the visible height in world units.
  float OrthographicSize() const { return _orthographicSize; }
  void SetOrthographicSize(float size) { _orthographicSize = size; }
  // What the camera's picture starts as, each frame.
  Engine::Color BackgroundColor() const { return _backgroundColor; }
  void SetBackgroundColor(Engine::Color color) { _backgroundColor = color; }
  // Bit n set: objects on layer n are drawn (layers are 0 to 31).
  int CullingMask() const { return _cullingMask; }
  void SetCullingMask(int mask) { _cullingMask = mask; }
  bool Sees(int layer) const;
  // None draws on the screen. A texture that is no render target is never drawn into, but still
  // keeps the camera off the screen.
  const std::shared_ptr<const Texture>& TargetTexture() const { return _targetTexture; }
  void SetTargetTexture(std::shared_ptr<const Texture> texture) { _targetTexture = std::move(texture); }

  // Screen pixels per world unit. Zero for an empty screen or a zero size, so a minimised window
  // never divides by zero.
  float PixelsPerUnit(Engine::ScreenSize screen) const;
  // World position to screen pixels (origin bottom-left, y up) and back; z of the result is 0.
  Engine::Vec2 WorldToScreen(Engine::Vec3 world, Engine::ScreenSize screen) const;
  Engine::Vec3 ScreenToWorld(Engine::Vec2 screenPoint, Engine::ScreenSize screen) const;

  // The camera the world is drawn through on the screen; none when no camera is active.
  static Camera* Main(Engine::World& world);

 private:
  float _orthographicSize = 5;
  Engine::Color _backgroundColor{0, 0, 0, 1};
  int _cullingMask = Everything;
  std::shared_ptr<const Texture> _targetTexture;
};

}  // namespace Render
