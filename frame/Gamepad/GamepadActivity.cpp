/*
 * Passes the question to the pad system, which answers for this frame.
 */
#include "frame/Gamepad/GamepadActivity.h"

#include "platform/gamepad/GamepadSystem.h"

namespace Game::Managers::GamepadInputManager {

bool GamepadActivity::HadRecentInput() const { return _system.HadInputThisFrame(); }

}  // namespace Game::Managers::GamepadInputManager
