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

namespace Game::Managers::LevelEnd {

// The developer's win button: the pause window closes and the ordinary win runs.
class DevModeWinHandler final : public DI::IInitializable, public DI::IDisposable {
 public:
  DevModeWinHandler(DI::SignalBus& signalBus, UI::Windows::IWindowManager& windowManager)
      : _signalBus(signalBus), _windowManager(windowManager) {}
  void Initialize() override;
  void Dispose() override { _command.Unsubscribe(); }

 private:
  DI::SignalBus& _signalBus;
  UI::Windows::IWindowManager& _windowManager;
  DI::Subscription _command;
};

}  // namespace Game::Managers::LevelEnd
