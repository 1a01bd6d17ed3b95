#pragma once
#include <cstdint>

namespace Gamepad {

// The controller family of a device, for glyphs and hints. Unknown for anything else.
enum class DeviceStyle : int32_t { Unknown = 0, Xbox = 1, PlayStation = 2, Nintendo = 3 };

}  // namespace Gamepad
