#pragma once
#include "kernel/DevModeManager/IDevModeSwitches.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/di/Subscription.h"

namespace DI {
class SignalBus;
}

namespace Game::Helpers::DevModeManager {

// The developer switches: developer mode, which follows every DevModeChangedSignal from the scope's
// initialisation on, and the hint switch.
class DevModeManager final : public IDevModeSwitches, public DI::IInitializable, public DI::IDisposable {
 public:
  // Without a bus the flag stays as set by hand.
  DevModeManager() = default;
  explicit DevModeManager(DI::SignalBus& signalBus) : _signalBus(&signalBus) {}

  void Initialize() override;
  void Dispose() override;

  bool IsTutorsAndHintsDisabled() const override { return _tutorsAndHintsDisabled; }
  void SetTutorsAndHintsDisabled(bool disabled) { _tutorsAndHintsDisabled = disabled; }

  // Developer mode is on; false at start.
  bool DevModeFlag = false;

 private:
  DI::SignalBus* _signalBus = nullptr;
  DI::Subscription _devModeChanged;
  bool _tutorsAndHintsDisabled = false;
};

}  // namespace Game::Helpers::DevModeManager
