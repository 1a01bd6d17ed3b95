#pragma once

namespace Game::Managers::InputManager::Signals {

// Asks the gamepad manager for a fresh attach report.
struct CheckGamepadSignal {};

}  // namespace Game::Managers::InputManager::Signals
