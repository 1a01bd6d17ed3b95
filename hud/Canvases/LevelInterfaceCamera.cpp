/*
 * Makes the interface camera follow the world camera and keeps the game canvas attached to it.
 * Match does all the work and can be called at any time, since it compares or overwrites and keeps
 * no state between calls.
 */
#include "hud/Canvases/LevelInterfaceCamera.h"

#include "frame/Cameras/CameraView.h"
#include "frame/Cameras/InterfaceCamera.h"
#include "frame/Cameras/MainCamera.h"
#include "frame/Canvases/UIGameCanvas.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"

namespace Game::UI {

LevelInterfaceCamera::LevelInterfaceCamera(Managers::CameraManager::MainCamera& mainCamera,
                                           Managers::CameraManager::InterfaceCamera& interfaceCamera,
                                           UIGameCanvas& canvas, const Engine::Engine& engine)
    : _mainCamera(mainCamera), _interfaceCamera(interfaceCamera), _canvas(&canvas), _engine(engine) {}

void LevelInterfaceCamera::Match() {
  Render::Camera* world = _mainCamera.GetView();
  auto* view = _interfaceCamera.GetView();
  Render::Camera* hud = view ? view->GetEngineCamera() : nullptr;
  // With either camera missing nothing is touched, the canvas included; the next LateTick tries
  // again.
  if (!world || !hud) return;
  const Engine::Vec3 eye = world->GetGameObject().Position();
  Engine::GameObject& hudObject = hud->GetGameObject();
  // Only x and y follow the world camera. With the world at (3, 2, -10) and the interface camera
  // at z -50, the result is (3, 2, -50).
  const Engine::Vec3 at{eye.x, eye.y, hudObject.Position().z};
  if (!(hudObject.Position() == at)) hudObject.SetPosition(at);
  if (hud->OrthographicSize() != world->OrthographicSize()) hud->SetOrthographicSize(world->OrthographicSize());
  // Held by handle, so a canvas destroyed before this object is skipped.
  if (auto* canvas = static_cast<UIGameCanvas*>(_canvas.Get()))
    if (auto* engineCanvas = canvas->GetCanvas()) {
      if (engineCanvas->WorldCamera() != hud) engineCanvas->SetWorldCamera(hud);
      // Done last, once the camera has its final position and size.
      engineCanvas->SetScreen(_engine.Screen());
    }
}

}  // namespace Game::UI
