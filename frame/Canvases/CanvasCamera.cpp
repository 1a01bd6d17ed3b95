/*
 * Connects a canvas to the interface camera and converts world points to that canvas's screen.
 * Injection finds both and hands the engine camera to the canvas; later queries look up the camera
 * and the canvas again, so they return nothing once either is gone.
 */
#include "frame/Canvases/CanvasCamera.h"

#include "frame/Cameras/CameraView.h"
#include "frame/Cameras/InterfaceCamera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/di/ResolveError.h"
#include "platform/di/Resolver.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"

namespace Game::UI {

void CanvasCamera::Construct(DI::Resolver& resolver) {
  auto& camera = resolver.Resolve<Managers::CameraManager::InterfaceCamera>();
  ::UI::Canvas* canvas = ResolveCanvas(resolver);
  // A canvas bound in the container wins over the one on this object; having neither is an error
  // that names the object's path.
  if (!canvas) canvas = GetGameObject().Get<::UI::Canvas>();
  if (!canvas) throw DI::ResolveError(GetGameObject().Path() + ": a canvas root without a Canvas");
  Construct(camera, *canvas);
}

void CanvasCamera::Construct(Managers::CameraManager::InterfaceCamera& interfaceCamera, ::UI::Canvas& canvas) {
  _interfaceCamera = &interfaceCamera;
  // Stored as a handle to the base type. The static_cast in GetCanvas is valid because only a
  // ::UI::Canvas is ever put here.
  _canvas = Engine::Handle<Engine::Component>(&canvas);
  canvas.SetWorldCamera(GetCamera());
}

Render::Camera* CanvasCamera::GetCamera() const {
  if (!_interfaceCamera) return nullptr;
  auto* view = _interfaceCamera->GetView();
  return view ? view->GetEngineCamera() : nullptr;
}

::UI::Canvas* CanvasCamera::GetCanvas() const { return static_cast<::UI::Canvas*>(_canvas.Get()); }

std::optional<Engine::Vec3> CanvasCamera::ScreenPointOf(Engine::Vec3 world,
                                                        const Engine::ScreenSize* screenWithoutCanvas) const {
  Render::Camera* camera = GetCamera();
  ::UI::Canvas* canvas = GetCanvas();
  // Past this check a null canvas means screenWithoutCanvas is set, so the dereference below is
  // valid. When both are present, the canvas's screen is used.
  if (!camera || (!canvas && !screenWithoutCanvas)) return std::nullopt;
  const Engine::Vec2 point = camera->WorldToScreen(world, canvas ? canvas->Screen() : *screenWithoutCanvas);
  return Engine::Vec3{point.x, point.y, 0};
}

}  // namespace Game::UI
