#pragma once
#include <vector>

#include "platform/context/IInjectable.h"
#include "platform/core/Component.h"
#include "platform/di/Subscription.h"
#include "platform/tween/Sequence.h"

namespace DI {
class Resolver;
class SignalBus;
}  // namespace DI
namespace Engine {
class IRandom;
}
namespace Tween {
class TweenSystem;
}

namespace Game::UI {

// The clock picture of the time display: it shakes in a loop from the moment the silver star is
// lost until it is won back or the time runs out, and holds still while the game is paused.
class UIClock final : public Engine::Component, public Context::IInjectable {
 public:
  explicit UIClock(Tween::TweenSystem& tweens) : _tweens(tweens) {}
  void Construct(DI::Resolver& resolver) override;
  void Construct(DI::SignalBus& bus, Engine::IRandom* random);

  void StartShake();
  void StopShake();
  void OnPause(bool paused);
  bool IsShaking() const { return _sequence.IsActive(); }

 private:
  Tween::TweenSystem& _tweens;
  Engine::IRandom* _random = nullptr;
  Tween::Sequence _sequence;
  std::vector<DI::Subscription> _subscriptions;
};

}  // namespace Game::UI
