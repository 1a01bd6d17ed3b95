#pragma once
#include <memory>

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
class IRandom;
class ITime;
}  // namespace Engine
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
  // A shake swings this many times a second, each swing turned by up to this many degrees from
  // straight back.
  static constexpr int ShakeVibrato = 10;
  static constexpr float ShakeRandomness = 90;

  // The shake's swings are drawn from `random` when given (it must outlive this), else from our own.
  MainCamera(Engine::Handle<CameraView> cameraView, DI::SignalBus& signalBus, Tween::TweenSystem& tweens,
             const Engine::ITime& time, Engine::IRandom* random = nullptr);
  ~MainCamera() override;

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
  std::unique_ptr<Engine::IRandom> _ownRandom;
  Engine::IRandom& _random;
  float _timeoutShake = -1;
  Tween::TweenHandle _shake;
  DI::Subscription _shakeSubscription;
};

}  // namespace Game::Managers::CameraManager
