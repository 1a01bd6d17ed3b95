#pragma once
#include <vector>

#include "effects/FXArrow/FXArrowManager.h"
#include "platform/core/Object.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/di/Subscription.h"
#include "platform/tween/Sequence.h"

namespace DI {
class SignalBus;
}
namespace Engine {
class GameObject;
class ITime;
}  // namespace Engine
namespace Game::Managers::PathService {
class Path;
}

namespace Game::Effects::Handlers {

// An order refused because its way is blocked: the object that blocks it hears of it, and an arrow
// over it and a trail of dots along the way show where. The arrow and the trail are not shown again
// for the same object within 1.5 s of real time (the pause does not stop that clock).
class TaskPathBlockedHandler final : public DI::IInitializable, public DI::IDisposable {
 public:
  static constexpr double RepeatGuardSeconds = 1.5;
  static constexpr float DotStep = 1;
  static constexpr float DotDelaySeconds = 0.02f;
  static constexpr float DotFadeSeconds = 0.5f;
  static constexpr float DotHoldSeconds = 1;

  TaskPathBlockedHandler(DI::SignalBus& signalBus, FX::FXPathDotPool& spritePool, FX::FXArrowManager& arrowManager,
                         Tween::TweenSystem& tweens, const Engine::ITime& time)
      : _signalBus(signalBus), _spritePool(spritePool), _arrowManager(arrowManager), _tweens(tweens), _time(time) {}
  void Initialize() override;
  // The running dots stop and go back to the pool while it is there.
  void Dispose() override;

  void OnPathBlocked(const Managers::PathService::Path& path);
  int DotCount() const { return static_cast<int>(_dots.size()); }

 private:
  struct Dot {
    Engine::Handle<Engine::Component> Item;
    Tween::Sequence Sequence;
  };
  void ShowTrail(const Managers::PathService::Path& path);
  void Return(const Engine::Handle<Engine::Component>& dot);

  DI::SignalBus& _signalBus;
  FX::FXPathDotPool& _spritePool;
  FX::FXArrowManager& _arrowManager;
  Tween::TweenSystem& _tweens;
  const Engine::ITime& _time;
  Engine::Handle<Engine::GameObject> _latestCallObject;
  double _latestCallTime = 0;
  std::vector<Dot> _dots;
  DI::Subscription _subscription;
};

}  // namespace Game::Effects::Handlers
