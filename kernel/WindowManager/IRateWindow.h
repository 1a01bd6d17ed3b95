#pragma once
#include "kernel/WindowManager/IWindow.h"

namespace Game::UI::Windows {

// The rate prompt, shown after a win on the rate levels.
class IRateWindow : public IWindow {};

}  // namespace Game::UI::Windows
