#pragma once
#include "kernel/WindowManager/IWindow.h"

namespace Game::UI::Windows {

// The in-level pause menu (its skip button ends the level); the developer win and loss hide it.
class IPauseWindow : public IWindow {};

}  // namespace Game::UI::Windows
