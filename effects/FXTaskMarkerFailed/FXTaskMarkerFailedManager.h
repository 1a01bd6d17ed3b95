#pragma once
#include <map>
#include <vector>

#include "effects/FXTaskMarkerFailed/FXTaskMarkerFailed.h"
#include "frame/Helpers/CustomMemoryPool.h"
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
namespace Tween {
class TweenSystem;
}

namespace Game::FX {

using FXTaskMarkerFailedPool = Helpers::CustomMemoryPool<FXTaskMarkerFailed, Managers::TaskManager::ITaskTarget*>;

// One red marker per object whose order was refused, for about a second; an accepted order on the
// object takes it away at once. A marker fades out before it goes back to its pool.
class FXTaskMarkerFailedManager final : public DI::IInitializable, public DI::IDisposable, public DI::ITickable {
 public:
  static constexpr float ShowSeconds = 1;
  static constexpr float FadeSeconds = 0.3f;

  FXTaskMarkerFailedManager(FXTaskMarkerFailedPool& pool, DI::SignalBus& signalBus, Tween::TweenSystem& tweens,
                            const Engine::ITime& time);
  ~FXTaskMarkerFailedManager() override;

  void Initialize() override;
  // Takes back every marker, fading ones too, while the pool exists.
  void Dispose() override;
  void Tick() override;

  // The marker shown over the object, or none (a fading marker is no longer the object's).
  FXTaskMarkerFailed* Find(const Managers::TaskManager::ITaskTarget& target) const;
  int FadingCount() const { return static_cast<int>(_fading.size()); }

 private:
  void OnTaskFailed(Managers::TaskManager::ITaskTarget* target);
  void Remove(const Managers::TaskManager::ITaskTarget* target);
  void Return(FXTaskMarkerFailed* marker, const Engine::Handle<Engine::Component>& alive);

  struct Shown {
    Engine::Handle<Engine::Component> Marker;
    float SecondsLeft = 0;
  };
  FXTaskMarkerFailedPool& _pool;
  DI::SignalBus& _signalBus;
  Tween::TweenSystem& _tweens;
  const Engine::ITime& _time;
  // By target, in the order the markers were shown.
  std::vector<std::pair<const Managers::TaskManager::ITaskTarget*, Shown>> _taskMarkers;
  struct Fading {
    Engine::Handle<Engine::Component> Marker;
    Tween::TweenHandle Fade;
  };
  std::map<const FXTaskMarkerFailed*, Fading> _fading;
  std::vector<DI::Subscription> _subscriptions;
};

}  // namespace Game::FX
