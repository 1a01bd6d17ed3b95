#pragma once
#include "platform/gamepad/DeviceStyle.h"

namespace Game::Managers::InputManager::Signals {

// A gamepad became usable, or a check found one.
struct GamepadIsAtachedSignal {
  Gamepad::DeviceStyle DeviceType = Gamepad::DeviceStyle::Unknown;
};

}  // namespace Game::Managers::InputManager::Signals
