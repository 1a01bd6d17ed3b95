#pragma once
#include "windows/WindowManager/RecordingWindow.h"

namespace Game::UI::Windows::NetworkErrorWindow {

// Stand-in for the dialog that says the content server cannot be reached.
class NetworkErrorWindow final : public RecordingWindow {};

}  // namespace Game::UI::Windows::NetworkErrorWindow
