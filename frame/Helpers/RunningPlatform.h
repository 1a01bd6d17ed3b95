#pragma once
#include <string_view>

namespace Game::Helpers {

// The name of the platform this build runs on, in the names ParsePlatform reads: "WindowsPlayer",
// "OSXPlayer", "Android", "IPhonePlayer", "Switch", else "LinuxPlayer" (which maps to Windows).
std::string_view RunningPlatformName();

}  // namespace Game::Helpers
