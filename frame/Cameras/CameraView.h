#pragma once
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/di/IDisposable.h"
#include "platform/tween/TweenHandle.h"

namespace Engine {
class ILog;
}
namespace Render {
class Camera;
}
namespace Tween {
class TweenSystem;
}

namespace Game::Managers::CameraManager {

// The component on a camera's scene object: the engine camera beside it and the orthographic size
// it was made with, the base of zooming. Disposing it destroys the camera's object.
class CameraView final : public Engine::Component, public DI::IDisposable {
 public:
  CameraView(Tween::TweenSystem& tweens, Engine::ILog& log) : _tweens(tweens), _log(log) {}

  // The engine camera on the same object; none when the object has none.
  Render::Camera* GetEngineCamera() const;
  // Sets the size to `value` × the size at creation: at once when `timeSeconds` is about 0, else
  // tweened over that time, landing exactly on the target.
  void Zoom(float value, float timeSeconds);
  float CreationOrthoSize() const { return _currentOrthoSize; }

  void OnCreated() override;
  void Dispose() override;

 private:
  Tween::TweenSystem& _tweens;
  Engine::ILog& _log;
  Engine::Handle<Render::Camera> _camera;
  float _currentOrthoSize = 0;
  Tween::TweenHandle _zoom;
};

}  // namespace Game::Managers::CameraManager
