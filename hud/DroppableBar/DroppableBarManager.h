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
namespace Game::UI::DroppableBar {

// The bar of a producer that workers are dropped into: the worker count and a button that calls
// one worker off and walks it out.
class DroppableBar : public BarView {
 public:
  using BarView::BarView;
  // The button calls Cancel with `target` on every click until the bar goes back to its pool.
  void SetTarget(Entities::Interactable::States::BaseState* target);
  void Despawned() override;
  virtual void Cancel(Entities::Interactable::States::BaseState* target);

 private:
  Engine::Subscription _click;
};

// The bar of a site that several workers share: its button calls a worker off (the last one only
// before half the work is done) and leaves it where it stands.
class SeveralWorkerBar final : public DroppableBar {
 public:
  using DroppableBar::DroppableBar;
  void Cancel(Entities::Interactable::States::BaseState* target) override;
};

// The droppable producers' and the several-worker sites' bars, one per state each, counting down in
// unpaused Gameplay; a second start replaces the bar; the level's end takes them all.
class DroppableBarManager final : public DI::IInitializable, public DI::IDisposable, public DI::ITickable {
 public:
  using Key = Entities::Interactable::States::BaseState;
  DroppableBarManager(HudItemPool<BarView, Engine::Vec3>& droppablePool, HudItemPool<BarView, Engine::Vec3>& severalWorkerPool,
                      DI::SignalBus& signalBus, BarClock clock)
      : _bars(droppablePool), _severalWorkerBars(severalWorkerPool), _signalBus(signalBus), _clock(clock) {}
  void Initialize() override;
  void Dispose() override;
  void Tick() override;
  const TimedBars<Key>::Entry* FindDroppable(const Key* key) const { return _bars.Find(key); }
  const TimedBars<Key>::Entry* FindSeveralWorker(const Key* key) const { return _severalWorkerBars.Find(key); }

 private:
  TimedBars<Key> _bars;
  TimedBars<Key> _severalWorkerBars;
  DI::SignalBus& _signalBus;
  BarClock _clock;
  std::vector<DI::Subscription> _subscriptions;
};

}  // namespace Game::UI::DroppableBar
