#include "frame/Cameras/MainCamera.h"

#include <cmath>
#include <numbers>

#include "frame/Cameras/CameraView.h"
#include "frame/Cameras/Signals/CameraShakedSignal.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/di/SignalBus.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/tween/TweenSystem.h"

namespace Game::Managers::CameraManager {

Render::Camera* MainCamera::GetView() const {
  auto* view = _cameraView.Get();
  return view ? view->GetEngineCamera() : nullptr;
}

CameraView* MainCamera::GetCameraView() const { return _cameraView.Get(); }

void MainCamera::Zoom(float value, float timeSeconds) {
  if (auto* view = _cameraView.Get()) view->Zoom(value, timeSeconds);
}

void MainCamera::Initialize() {
  _shakeSubscription =
      _signalBus.Subscribe<Signals::CameraShakedSignal>([this](const Signals::CameraShakedSignal& s) { OnCameraShaked(s); });
}

void MainCamera::Dispose() {
  _shakeSubscription.Unsubscribe();
  _shake.Kill();
  if (auto* view = _cameraView.Get()) view->Dispose();
}

void MainCamera::Tick() {
  if (_timeoutShake > 0) _timeoutShake -= _time.DeltaTime();
}

void MainCamera::OnCameraShaked(const Signals::CameraShakedSignal& signal) {
  // A request while a shake runs is dropped, not queued.
  if (_timeoutShake > 0) return;
  auto* view = _cameraView.Get();
  if (!view) return;
  _timeoutShake = signal.Time;
  Engine::GameObject& object = view->GetGameObject();
  _shakeOrigin = object.LocalPosition();
  Engine::Handle<Engine::GameObject> handle(&object);
  Engine::Vec3 origin = _shakeOrigin;
  float force = signal.Force;
  // Up and down around where the camera stood, fading out to rest there.
  _shake = Tween::ToFloat(
      _tweens, Engine::Handle<Engine::Object>(&object), [] { return 0.0f; },
      [handle, origin, force](float t) {
        float swing = std::sin(std::numbers::pi_v<float> * ShakeVibrato * t) * (1 - t);
        handle->SetLocalPosition(origin + Engine::Vec3{0, force * swing, 0});
      },
      1.0f, signal.Time);
  _shake.SetEase(Tween::Ease::Linear);
}

}  // namespace Game::Managers::CameraManager
