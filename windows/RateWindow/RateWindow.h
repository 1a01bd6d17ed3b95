#pragma once
#include "kernel/WindowManager/IRateWindow.h"
#include "windows/WindowManager/RecordingWindow.h"

namespace Game::UI::Windows::RateWindow {

// Stand-in for the rate prompt, shown without arguments over the win window.
class RateWindow final : public RecordingWindowOf<IRateWindow> {};

}  // namespace Game::UI::Windows::RateWindow
