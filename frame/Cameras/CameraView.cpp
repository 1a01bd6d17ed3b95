/*
 * Zooms a camera relative to the size it had at creation and destroys its object on disposal. At
 * most one zoom tween runs at a time, since a new zoom kills the one before, as disposal does.
 */
#include "frame/Cameras/CameraView.h"

#include <fmt/format.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/tween/TweenSystem.h"

namespace Game::Managers::CameraManager {

void CameraView::OnCreated() {
  _camera = GetGameObject().Get<Render::Camera>();
  if (auto* camera = _camera.Get()) _currentOrthoSize = camera->OrthographicSize();
}

Render::Camera* CameraView::GetEngineCamera() const {
  if (auto* camera = _camera.Get()) return camera;
  // Serves calls that come before OnCreated has filled the handle.
  return GetGameObject().Get<Render::Camera>();
}

void CameraView::Zoom(float value, float timeSeconds) {
  Render::Camera* camera = GetEngineCamera();
  if (!camera) return;
  // The base stays the creation size, so zooms do not add up: from 8, a value of 0.5 gives 4, and
  // a following 1 gives 8 again.
  float target = value * _currentOrthoSize;
  _zoom.Kill();
  if (Engine::Approximately(timeSeconds, 0)) {
    _log.Info(fmt::format("Setup size immediate: {}", value));
    camera->SetOrthographicSize(target);
    return;
  }
  Engine::Handle<Render::Camera> handle(camera);
  _zoom = Tween::ToFloat(
      _tweens, Engine::Handle<Engine::Object>(camera), [handle] { return handle->OrthographicSize(); },
      [handle](float size) { handle->SetOrthographicSize(size); }, target, timeSeconds);
  _zoom.OnComplete([handle, target] {
    if (auto* c = handle.Get()) c->SetOrthographicSize(target);
  });
  _log.Info(fmt::format("Setup size: {}", value));
}

void CameraView::Dispose() {
  _zoom.Kill();
  auto& object = GetGameObject();
  if (!object.IsDestroyRequested()) GetWorld().Destroy(object);
}

}  // namespace Game::Managers::CameraManager
