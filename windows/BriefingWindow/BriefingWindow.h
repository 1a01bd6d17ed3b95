#pragma once
#include "windows/WindowManager/RecordingWindow.h"

namespace Game::UI::Windows::BriefingWindow {

// Stand-in for the level briefing window, shown without arguments before play.
class BriefingWindow final : public RecordingWindow {};

}  // namespace Game::UI::Windows::BriefingWindow
