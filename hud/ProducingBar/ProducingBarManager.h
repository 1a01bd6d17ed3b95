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
namespace Game::UI::ProducingBar {

// The bar of a producing cycle: it fills as the cycle runs and stands full until the cycle stops.
class ProducingBar : public BarView {
 public:
  using BarView::BarView;
};

// One bar per producing state, counting down at the state's rate in unpaused Gameplay; a second
// start replaces the bar; the level's end takes them all.
class ProducingBarManager : public DI::IInitializable, public DI::IDisposable, public DI::ITickable {
 public:
  using Key = Entities::Interactable::States::BaseState;
  using Bars = TimedBars<Key>;
  ProducingBarManager(HudItemPool<BarView, Engine::Vec3>& pool, DI::SignalBus& signalBus, BarClock clock)
      : _bars(pool), _signalBus(signalBus), _clock(clock) {}
  ~ProducingBarManager() override = default;

  void Tick() override;
  void Dispose() override;
  void Initialize() override;

  const Bars::Entry* Find(const Key* key) const { return _bars.Find(key); }
  int BarCount() const { return _bars.Count(); }

 protected:
  // The three signals of a kind, and the level's end.
  template <typename Start, typename Stop, typename Speed>
  void SubscribeKind();

  Bars _bars;
  DI::SignalBus& _signalBus;
  BarClock _clock;
  std::vector<DI::Subscription> _subscriptions;
};

}  // namespace Game::UI::ProducingBar
