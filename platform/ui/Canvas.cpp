/*
 * Places and scales a root canvas object to match its screen, and converts points between screen
 * and world. SetScreen and SetWorldCamera lead to Place for root canvases only; a nested canvas
 * just stores what it is given. DrawingCamera picks the branch throughout: with a camera, world
 * units are the camera's, and without one they are screen pixels.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"

namespace UI {

bool Canvas::IsRootCanvas() const {
  for (auto* o = GetGameObject().Parent(); o; o = o->Parent())
    if (o->Get<Canvas>()) return false;
  return true;
}

// The handle is typed as a plain component, but only SetWorldCamera fills it and it takes a
// camera, so the cast holds.
Render::Camera* Canvas::WorldCamera() const { return static_cast<Render::Camera*>(_camera.Get()); }

void Canvas::SetWorldCamera(Render::Camera* camera) {
  _camera = Engine::Handle<Engine::Component>(camera);
  if (IsRootCanvas()) Place();
}

Render::Camera* Canvas::DrawingCamera() const {
  return _renderMode == RenderMode::ScreenSpaceCamera ? WorldCamera() : nullptr;
}

float Canvas::ScaleFactor() const {
  // A disabled scaler counts as none, here as in Place.
  if (auto* scaler = GetGameObject().Get<CanvasScaler>())
    if (scaler->Enabled()) return scaler->ScaleFactorFor(_screen);
  return 1;
}

Engine::Vec2 Canvas::CanvasSize() const {
  float factor = ScaleFactor();
  return {static_cast<float>(_screen.Width) / factor, static_cast<float>(_screen.Height) / factor};
}

float Canvas::PixelsPerWorldUnit() const {
  if (auto* camera = DrawingCamera()) return camera->PixelsPerUnit(_screen);
  return 1;
}

Engine::Vec2 Canvas::WorldToScreen(Engine::Vec3 world) const {
  if (auto* camera = DrawingCamera()) return camera->WorldToScreen(world, _screen);
  return world.XY();
}

Engine::Vec2 Canvas::ScreenToWorld(Engine::Vec2 screenPoint) const {
  if (auto* camera = DrawingCamera()) return camera->ScreenToWorld(screenPoint, _screen).XY();
  return screenPoint;
}

void Canvas::SetScreen(Engine::ScreenSize screen) {
  // The rects below a root canvas are sized from its screen and its scale factor.
  if (!(screen == _screen)) GetWorld().MarkLayoutDirty();
  // Stored before Place runs, because Place computes the size and position from it.
  _screen = screen;
  if (!IsRootCanvas()) return;
  Place();
}

void Canvas::Place() {
  // Runs for every root canvas several times a frame: the object's components are looked up once.
  auto& object = GetGameObject();
  const auto* scaler = object.Get<CanvasScaler>();
  const auto* rect = object.Get<RectTransform>();
  const float factor = scaler && scaler->Enabled() ? scaler->ScaleFactorFor(_screen) : 1;
  // Compared with the factor of the last placement, so that an unchanged one does not mark the
  // layout dirty each time.
  if (factor != _placedFactor) {
    _placedFactor = factor;
    GetWorld().MarkLayoutDirty();
  }
  const Engine::Vec2 pivot = rect ? rect->Pivot() : Engine::Vec2{0.5f, 0.5f};
  const Engine::Vec2 size{static_cast<float>(_screen.Width) / factor, static_cast<float>(_screen.Height) / factor};
  Engine::Vec3 at;
  float scale = factor;
  Render::Camera* camera = DrawingCamera();
  if (camera) {
    // The rect fills the camera's view: one canvas unit is this many world units.
    float ppu = camera->PixelsPerUnit(_screen);
    // With a factor of 2 and 100 pixels per world unit, one canvas unit spans 0.02 world units.
    scale = ppu > 0 ? factor / ppu : 0;
    Engine::Vec3 eye = camera->GetGameObject().Position();
    // Offsets the object by its pivot so that the rect stays centred on the camera: a pivot x of 0
    // with width 1920 and scale 0.01 puts it 9.6 units left of the eye, and a pivot of 0.5 right
    // on it.
    at = {eye.x + (pivot.x - 0.5f) * size.x * scale, eye.y + (pivot.y - 0.5f) * size.y * scale, object.Position().z};
  } else {
    at = {pivot.x * _screen.Width, pivot.y * _screen.Height, object.Position().z};
  }
  if (!(object.Position() == at)) object.SetPosition(at);
  // A plain overlay keeps whatever scale it was given.
  if (!camera && !scaler) return;
  Engine::Vec3 scaled{scale, scale, 1};
  if (!(object.LocalScale() == scaled)) object.SetLocalScale(scaled);
}

}  // namespace UI
