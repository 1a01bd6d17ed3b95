#pragma once
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/di/ITickable.h"
#include "platform/di/Subscription.h"
#include "platform/tween/TweenHandle.h"

namespace DI {
class SignalBus;
}
namespace Engine {
class ITime;
}
namespace Render {
class Camera;
}
namespace Tween {
class TweenSystem;
}

namespace Game::Managers::CameraManager {

class CameraView;
namespace Signals {
struct CameraShakedSignal;
}

// The world camera: picking and world placement go through it; it zooms and shakes.
class MainCamera final : public DI::IInitializable, public DI::ITickable, public DI::IDisposable {
 public:
  // Shakes swing this many times over their time.
  static constexpr int ShakeVibrato = 10;

  MainCamera(Engine::Handle<CameraView> cameraView, DI::SignalBus& signalBus, Tween::TweenSystem& tweens,
             const Engine::ITime& time)
      : _cameraView(cameraView), _signalBus(signalBus), _tweens(tweens), _time(time) {}

  // The engine camera; none once its object is gone.
  Render::Camera* GetView() const;
  CameraView* GetCameraView() const;
  void Zoom(float value, float timeSeconds);

  void Initialize() override;
  // Counts the running shake down.
  void Tick() override;
  // Stops listening and destroys the camera's object.
  void Dispose() override;
  void OnScreenSizeChanged() {}

  // Seconds left of the running shake; -1 before the first.
  float ShakeTimeLeft() const { return _timeoutShake; }

 private:
  void OnCameraShaked(const Signals::CameraShakedSignal& signal);

  Engine::Handle<CameraView> _cameraView;
  DI::SignalBus& _signalBus;
  Tween::TweenSystem& _tweens;
  const Engine::ITime& _time;
  float _timeoutShake = -1;
  Tween::TweenHandle _shake;
  Engine::Vec3 _shakeOrigin;
  DI::Subscription _shakeSubscription;
};

}  // namespace Game::Managers::CameraManager
