#pragma once

namespace Game::Managers::InputManager::Signals {

// The gamepad went away, or a check found none.
struct GamepadDisconnectSignal {};

}  // namespace Game::Managers::InputManager::Signals
