#pragma once
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/di/Subscription.h"

namespace DI {
class SignalBus;
}

namespace Game::Effects::Handlers {

// Tells an object that an order on it was accepted (its hop).
class TaskStartNotifyHandler final : public DI::IInitializable, public DI::IDisposable {
 public:
  explicit TaskStartNotifyHandler(DI::SignalBus& signalBus) : _signalBus(signalBus) {}
  void Initialize() override;
  void Dispose() override { _subscription = {}; }

 private:
  DI::SignalBus& _signalBus;
  DI::Subscription _subscription;
};

}  // namespace Game::Effects::Handlers
