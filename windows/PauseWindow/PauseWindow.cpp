#include "windows/PauseWindow/PauseWindow.h"

#include "platform/di/SignalBus.h"
#include "rules/GoalManager/Signals/AllGoalsSkipSignal.h"

namespace Game::UI::Windows::PauseWindow {

void PauseWindow::OnSkipClick() { _signalBus.Fire(Managers::GoalManager::Signals::AllGoalsSkipSignal{}); }

}  // namespace Game::UI::Windows::PauseWindow
