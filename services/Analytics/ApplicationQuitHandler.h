#pragma once
#include "platform/di/IDisposable.h"
#include "platform/di/Subscription.h"

namespace DI {
class SignalBus;
}
namespace Engine {
class Engine;
}

namespace Game::Analytics {

class IGameAnalyticsGroup;

// Hands every buffered event to the services when the application goes to the background or
// quits.
class ApplicationQuitHandler final : public DI::IDisposable {
 public:
  // The bus must declare ApplicationPauseSignal; all three must outlive the handler.
  ApplicationQuitHandler(IGameAnalyticsGroup& analytics, DI::SignalBus& signalBus, Engine::Engine& engine);
  void Dispose() override;

 private:
  IGameAnalyticsGroup& _analytics;
  DI::Subscription _pause;
  DI::Subscription _quit;
};

}  // namespace Game::Analytics
