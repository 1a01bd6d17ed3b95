#pragma once
#include "kernel/WindowManager/IWindow.h"

namespace Game::UI::Windows {

// The level-loading window, as the level rules wait for it: the booster step starts once it is gone.
class ILoadingLevelWindow : public IWindow {};

}  // namespace Game::UI::Windows
