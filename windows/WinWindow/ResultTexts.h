#pragma once
#include <string>

namespace Game::UI::Windows::WinWindow {

// A duration as "mm:ss": its minutes and whole seconds, the hours dropped. A negative or unreadable
// duration shows as "00:00".
std::string FormatTime(double seconds);

}  // namespace Game::UI::Windows::WinWindow
