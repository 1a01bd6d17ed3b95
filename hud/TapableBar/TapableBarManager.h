#pragma once
#include <vector>

#include "hud/ProgressBars/BarView.h"
#include "hud/ProgressBars/TimedBars.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/di/Subscription.h"

namespace DI {
class SignalBus;
}
namespace Game::Entities::Interactable::States {
class BaseState;
}
namespace Game::UI::TapableBar {

// The bar of a tap series: filled to what the state says, from its start to its stop.
class TapableBar final : public BarView {
 public:
  using BarView::BarView;
};

// One bar per tapped state. A start for a state that has a bar is ignored; the level's end leaves
// the bars to their stop signals.
class TapableBarManager final : public DI::IInitializable, public DI::IDisposable {
 public:
  using Key = Entities::Interactable::States::BaseState;
  TapableBarManager(HudItemPool<BarView, Engine::Vec3>& pool, DI::SignalBus& signalBus)
      : _bars(pool), _signalBus(signalBus) {}
  void Initialize() override;
  void Dispose() override;
  BarView* Find(const Key* key) const;

 private:
  TimedBars<Key> _bars;
  DI::SignalBus& _signalBus;
  std::vector<DI::Subscription> _subscriptions;
};

}  // namespace Game::UI::TapableBar
