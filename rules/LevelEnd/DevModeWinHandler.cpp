/*
 * Answers the developer's Win command by firing the same signal that completed goals use, so no
 * separate win logic is kept here.
 */
#include "rules/LevelEnd/DevModeWinHandler.h"

#include "frame/DevModeManager/Signals/DevModeCommandSignal.h"
#include "kernel/WindowManager/IPauseWindow.h"
#include "kernel/WindowManager/IWindowManager.h"
#include "platform/di/SignalBus.h"
#include "rules/GoalManager/Signals/AllGoalsCompletedSignal.h"

namespace Game::Managers::LevelEnd {

using Helpers::DevModeManager::Signals::DevModeCommandSignal;

void DevModeWinHandler::Initialize() {
  _command = _signalBus.Subscribe<DevModeCommandSignal>([this](const DevModeCommandSignal& s) {
    if (s.Command != DevModeCommandSignal::ECommand::Win) return;
    // Other developer commands have returned by now. The window is hidden before the signal goes
    // out, so the win starts without it.
    _windowManager.Hide<UI::Windows::IPauseWindow>();
    _signalBus.Fire(GoalManager::Signals::AllGoalsCompletedSignal{});
  });
}

}  // namespace Game::Managers::LevelEnd
