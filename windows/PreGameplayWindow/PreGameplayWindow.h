#pragma once
#include "windows/WindowManager/RecordingWindow.h"

namespace Game::UI::Windows::PreGameplayWindow {

// Stand-in for the pre-gameplay overlay, hidden when the briefing state ends.
class PreGameplayWindow final : public RecordingWindow {};

}  // namespace Game::UI::Windows::PreGameplayWindow
