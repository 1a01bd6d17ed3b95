/*
 * Waits for the developer command `Lost` and shortens the running level's clock.
 */
#include "rules/TimeManager/DevModeLoseHandler.h"

#include "frame/DevModeManager/Signals/DevModeCommandSignal.h"
#include "kernel/WindowManager/IPauseWindow.h"
#include "kernel/WindowManager/IWindowManager.h"
#include "platform/di/SignalBus.h"
#include "rules/TimeManager/TimeManager.h"

namespace Game::Managers::TimeManager {

using Helpers::DevModeManager::Signals::DevModeCommandSignal;

void DevModeLoseHandler::Initialize() {
  _command = _signalBus.Subscribe<DevModeCommandSignal>([this](const DevModeCommandSignal& s) {
    if (s.Command != DevModeCommandSignal::ECommand::Lost) return;
    // Despite its name this leaves 1 on the clock, so the loss still comes through the normal
    // countdown in TimeManager::Tick.
    _timeManager.SetTimeToZero();
    _windowManager.Hide<UI::Windows::IPauseWindow>();
  });
}

}  // namespace Game::Managers::TimeManager
