#pragma once
#include <vector>

#include "hud/ProgressBars/TimedBars.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/di/ITickable.h"
#include "platform/di/Subscription.h"

namespace DI {
class SignalBus;
}
namespace Game::UI {

// What the managers of the ticking bar kinds share: their bars by key, the bus they hear their
// signals on, the clock they tick by, and a disposal that lets go of the signals and every bar.
template <typename Key>
class KindBarManager : public DI::IInitializable, public DI::IDisposable, public DI::ITickable {
 public:
  KindBarManager(HudItemPool<BarView, Engine::Vec3>& pool, DI::SignalBus& signalBus, BarClock clock)
      : _bars(pool), _signalBus(signalBus), _clock(clock) {}
  ~KindBarManager() override = default;
  void Dispose() override {
    _subscriptions.clear();
    _bars.RemoveAll();
  }
  const typename TimedBars<Key>::Entry* Find(const Key* key) const { return _bars.Find(key); }

 protected:
  TimedBars<Key> _bars;
  DI::SignalBus& _signalBus;
  BarClock _clock;
  std::vector<DI::Subscription> _subscriptions;
};

}  // namespace Game::UI
