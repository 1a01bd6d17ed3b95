#pragma once
#include "kernel/WindowManager/Signals/TaskManagerRegisterSignal.h"

namespace Game::Managers::TaskManager::Signals {

// The windows own the record (the window manager declares it for the whole run); the task manager
// fires it under this name.
using TaskManagerRegisterSignal = ::Game::UI::Windows::Signals::TaskManagerRegisterSignal;

}  // namespace Game::Managers::TaskManager::Signals
