#pragma once
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/di/Subscription.h"

namespace DI {
class SignalBus;
}
namespace Game::UI::Windows {
class IWindowManager;
}

namespace Game::Managers::TimeManager {

class TimeManager;

// The developer's lose button: one second is left and the pause window closes, so the level runs
// out of time by itself.
class DevModeLoseHandler final : public DI::IInitializable, public DI::IDisposable {
 public:
  DevModeLoseHandler(TimeManager& timeManager, UI::Windows::IWindowManager& windowManager, DI::SignalBus& signalBus)
      : _timeManager(timeManager), _windowManager(windowManager), _signalBus(signalBus) {}
  void Initialize() override;
  void Dispose() override { _command.Unsubscribe(); }

 private:
  TimeManager& _timeManager;
  UI::Windows::IWindowManager& _windowManager;
  DI::SignalBus& _signalBus;
  DI::Subscription _command;
};

}  // namespace Game::Managers::TimeManager
