#pragma once
#include <vector>

#include "kernel/Workers/IAIAnimationController.h"
#include "platform/animation/AnimationData.h"
#include "platform/core/Object.h"
#include "platform/core/Subscription.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/tween/TweenHandle.h"

namespace Animation {
class Animator;
}
namespace DI {
class Container;
class SignalBus;
}  // namespace DI
namespace Engine {
class GameObject;
}
namespace Tween {
class TweenSystem;
}
namespace Game::Entities::Workers {
class IAIFacade;
}

namespace Game::Entities::Worker::Cloud {

// The cloud's animation: working, greeting as it comes out of its geyser, and at the end of a won
// level an endless pulse of its size, which any other state stops. It has no walk to turn along:
// it always faces down, and a walk's variant means nothing to it.
class CloudAnimationController final : public Workers::IAIAnimationController,
                                       public DI::IInitializable,
                                       public DI::IDisposable {
 public:
  using AnimatorList = std::vector<Engine::Handle<Animation::Animator>>;

  // `root` is the cloud's root object, whose scale pulses; `tweens` must outlive the scope.
  CloudAnimationController(AnimatorList animators, DI::SignalBus& signalBus, Workers::IAIFacade& workerFacade,
                           Engine::GameObject& root, Tween::TweenSystem& tweens);

  // As itself and its interfaces, single, built with the scope.
  static void Bind(DI::Container& container, Tween::TweenSystem& tweens);

  void SetInteractAnimation(float value) override;
  // Faces down, whatever the direction.
  void SetDirection(Engine::Vec2 direction) override;
  void SetState(Workers::EAIAnimationState state) override;
  void SetSpeedMultiplier(float multiplier) override;
  // Nothing: the cloud has one way of moving.
  void SetMoveType(float value) override;
  void SetIgnorePause(bool flag) override;
  Workers::EAIAnimationState GetState() const override { return _currentState; }

  void Initialize() override;
  void Dispose() override;

  void SetWorking(bool flag);
  // On: the pulse starts afresh from a size of one; off: it stops and the size is one again.
  void SetApply(bool flag);
  void SetSpeed(float value);
  bool IsPulsing() const { return _sequence.IsActive(); }

 private:
  void SetPlaybackSpeed(float speed);
  void StopPulse();

  AnimatorList _animators;
  DI::SignalBus& _signalBus;
  Animation::ParameterId _welcomeHash;
  Animation::ParameterId _workingHash;
  Workers::EAIAnimationState _currentState = Workers::EAIAnimationState::Staying;
  float _speedMultiplier = 1;
  bool _ignorePause = false;
  Workers::IAIFacade& _workerFacade;
  Engine::Handle<Engine::GameObject> _root;
  Tween::TweenSystem& _tweens;
  Tween::TweenHandle _sequence;
  Engine::Subscription _gamePauseChanged;
};

}  // namespace Game::Entities::Worker::Cloud
