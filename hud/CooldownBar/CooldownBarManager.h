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
namespace Game::UI::CooldownBar {

// The bar of a cooling object: it empties as the cooldown runs. It keeps the anchor it was spawned
// at, where showing it again puts it back.
class CooldownBar final : public BarView {
 public:
  using BarView::BarView;
  void Remember(Engine::Vec3 anchor) { _mainVector = anchor; }
  void Show();
  void Hide();

 private:
  Engine::Vec3 _mainVector;
};

// One bar per cooling state, counting down in unpaused Gameplay. A start for a state that has a
// bar is ignored. The briefing hides the bars and play shows them again; the level's end takes them.
class CooldownBarManager final : public DI::IInitializable, public DI::IDisposable, public DI::ITickable {
 public:
  using Key = Entities::Interactable::States::BaseState;
  CooldownBarManager(HudItemPool<BarView, Engine::Vec3>& pool, DI::SignalBus& signalBus, BarClock clock)
      : _bars(pool), _signalBus(signalBus), _clock(clock) {}
  void Initialize() override;
  void Dispose() override;
  void Tick() override;
  // Shows (true) or hides (false) every current bar.
  void ToggleVisibility(bool value);
  const TimedBars<Key>::Entry* Find(const Key* key) const { return _bars.Find(key); }

 private:
  TimedBars<Key> _bars;
  DI::SignalBus& _signalBus;
  BarClock _clock;
  std::vector<DI::Subscription> _subscriptions;
};

}  // namespace Game::UI::CooldownBar
