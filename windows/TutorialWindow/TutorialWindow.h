#pragma once
#include "kernel/WindowManager/IWindow.h"

namespace Game::UI::Windows::TutorialWindow {

// The tutorial overlay window. While one is open and showing, the gamepad focus keeps to the
// tutorial's filtered objects.
class TutorialWindow : public IWindow {};

}  // namespace Game::UI::Windows::TutorialWindow
