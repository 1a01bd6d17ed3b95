#pragma once
#include <vector>

#include "hud/ProgressBars/BarView.h"
#include "hud/ProgressBars/TimedBars.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/di/ITickable.h"
#include "platform/di/Subscription.h"

namespace DI {
class SignalBus;
}
namespace Game::Entities::Interactable::States {
class BaseState;
}
namespace Game::UI::RestoreableBar {

// The round bar of a restoring state; its second image is switched off when it is spawned.
class RestoreableBar final : public BarView {
 public:
  using BarView::BarView;
};

// One bar per restoring state, counting down at the state's rate whenever the game is not paused,
// in any game state; a second start replaces the bar; the level's end takes them all.
class RestoreableBarManager final : public DI::IInitializable, public DI::IDisposable, public DI::ITickable {
 public:
  using Key = Entities::Interactable::States::BaseState;
  RestoreableBarManager(HudItemPool<BarView, Engine::Vec3>& pool, DI::SignalBus& signalBus, BarClock clock)
      : _bars(pool), _signalBus(signalBus), _clock(clock) {}
  void Initialize() override;
  void Dispose() override;
  void Tick() override;
  const TimedBars<Key>::Entry* Find(const Key* key) const { return _bars.Find(key); }

 private:
  TimedBars<Key> _bars;
  DI::SignalBus& _signalBus;
  BarClock _clock;
  std::vector<DI::Subscription> _subscriptions;
};

}  // namespace Game::UI::RestoreableBar
