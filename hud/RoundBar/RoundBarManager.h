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
namespace Game::Entities::Interactable::Interfaces {
class IResourceDropSettingsProvider;
}
namespace Game::UI::RoundBar {

// The round bar of a tap source growing its next yield; its second image is switched off when it
// is spawned.
class RoundBar final : public BarView {
 public:
  using BarView::BarView;
};

// One bar per tap source, counting down in unpaused Gameplay; it gives way (hidden, still counting)
// while a task on its object exists. A second start replaces the bar; the level's end takes them all.
class RoundBarManager final : public DI::IInitializable, public DI::IDisposable, public DI::ITickable {
 public:
  using Key = Entities::Interactable::Interfaces::IResourceDropSettingsProvider;
  RoundBarManager(HudItemPool<BarView, Engine::Vec3>& pool, DI::SignalBus& signalBus, BarClock clock)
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

}  // namespace Game::UI::RoundBar
