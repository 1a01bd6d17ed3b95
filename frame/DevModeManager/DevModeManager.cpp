/*
 * Copies the flag of each developer-mode signal into DevModeFlag between Initialize and Dispose.
 * The handler captures this object, so the subscription must not outlive it.
 */
#include "frame/DevModeManager/DevModeManager.h"

#include "frame/DevModeManager/Signals/DevModeChangedSignal.h"
#include "platform/di/SignalBus.h"

namespace Game::Helpers::DevModeManager {

void DevModeManager::Initialize() {
  if (!_signalBus) return;
  _devModeChanged = _signalBus->Subscribe<Signals::DevModeChangedSignal>(
      [this](const Signals::DevModeChangedSignal& signal) { DevModeFlag = signal.Flag; });
}

void DevModeManager::Dispose() { _devModeChanged = {}; }

}  // namespace Game::Helpers::DevModeManager
