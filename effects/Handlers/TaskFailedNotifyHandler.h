#pragma once
#include <vector>

#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/di/Subscription.h"

namespace DI {
class SignalBus;
}

namespace Game::Effects::Handlers {

// Tells an object that an order on it was refused, and why.
class TaskFailedNotifyHandler final : public DI::IInitializable, public DI::IDisposable {
 public:
  explicit TaskFailedNotifyHandler(DI::SignalBus& signalBus) : _signalBus(signalBus) {}
  void Initialize() override;
  void Dispose() override { _subscriptions.clear(); }

 private:
  DI::SignalBus& _signalBus;
  std::vector<DI::Subscription> _subscriptions;
};

}  // namespace Game::Effects::Handlers
