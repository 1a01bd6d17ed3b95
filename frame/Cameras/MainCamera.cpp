/*
 * Wraps the scene's camera view for zooming, shaking and reaching the engine camera. Shakes arrive
 * as signals: Initialize subscribes, OnCameraShaked starts a tween on the view's object, and Tick
 * runs down the timer that blocks further shakes meanwhile. The view is held by a handle and
 * looked up on each use, so calls after its object is gone do nothing or return null.
 */
#include "frame/Cameras/MainCamera.h"

#include <random>

#include "frame/Cameras/CameraView.h"
#include "frame/Cameras/Signals/CameraShakedSignal.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/di/SignalBus.h"
#include "platform/tween/Shake.h"
#include "platform/tween/TweenSystem.h"

namespace Game::Managers::CameraManager {

namespace {
// Returns null when a generator was passed in, so a nondeterministically seeded one is created
// only when needed.
std::unique_ptr<Engine::IRandom> OwnRandomUnless(Engine::IRandom* given) {
  if (given) return nullptr;
  return std::make_unique<Engine::SeededRandom>(std::random_device{}());
}
}  // namespace

// _ownRandom must stay declared before _random: members are initialized in declaration order, and
// _random may refer to the generator _ownRandom holds.
MainCamera::MainCamera(Engine::Handle<CameraView> cameraView, DI::SignalBus& signalBus, Tween::TweenSystem& tweens,
                       const Engine::ITime& time, Engine::IRandom* random)
    : _cameraView(cameraView),
      _signalBus(signalBus),
      _tweens(tweens),
      _time(time),
      _ownRandom(OwnRandomUnless(random)),
      _random(random ? *random : *_ownRandom) {}

MainCamera::~MainCamera() = default;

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
  // Listening stops and the tween is killed before the view is disposed, so neither can act on the
  // camera's object afterwards.
  _shakeSubscription.Unsubscribe();
  _shake.Kill();
  if (auto* view = _cameraView.Get()) view->Dispose();
}

void MainCamera::Tick() {
  // The timer may end a little below zero: 0.01 s left minus a 0.016 s frame gives -0.006, which
  // counts as finished.
  if (_timeoutShake > 0) _timeoutShake -= _time.DeltaTime();
}

void MainCamera::OnCameraShaked(const Signals::CameraShakedSignal& signal) {
  // A request while a shake runs is dropped, not queued.
  if (_timeoutShake > 0) return;
  // The view is checked before the timer is set, so a signal without a camera does not block later
  // shakes.
  auto* view = _cameraView.Get();
  if (!view) return;
  _timeoutShake = signal.Time;
  // Up and down only, fading out to rest where the camera stood.
  Tween::ShakeSettings shake;
  shake.DurationSeconds = signal.Time;
  shake.Strength = {0, signal.Force};
  shake.Vibrato = ShakeVibrato;
  shake.Randomness = ShakeRandomness;
  shake.Snapping = false;
  shake.FadeOut = true;
  _shake = Tween::ShakePosition(_tweens, view->GetGameObject(), shake, _random);
}

}  // namespace Game::Managers::CameraManager
