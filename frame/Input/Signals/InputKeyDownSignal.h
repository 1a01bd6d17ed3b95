#pragma once
#include "frame/Gamepad/PlayerActionTypes.h"

namespace Game::Managers::InputManager::Signals {

// A gamepad action was pressed.
struct InputKeyDownSignal {
  GamepadInputManager::PlayerActionTypes ActionType = GamepadInputManager::PlayerActionTypes::Accept;
  bool IsSomeWindowOpen = false;
};

}  // namespace Game::Managers::InputManager::Signals
