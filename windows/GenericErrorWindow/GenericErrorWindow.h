#pragma once
#include "windows/WindowManager/RecordingWindow.h"

namespace Game::UI::Windows::GenericErrorWindow {

// Stand-in for the error dialog whose button label and message arrive as text keys.
class GenericErrorWindow final : public RecordingWindow {};

}  // namespace Game::UI::Windows::GenericErrorWindow
